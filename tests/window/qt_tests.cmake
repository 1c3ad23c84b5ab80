# What every test that runs Qt needs from ctest: the offscreen platform, and
# fontconfig's caches (which outlive the run) kept out of the leak report.
# Two properties with one value each: a list in one property would not
# survive the test discovery's generated script.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
set(ZELM_QT_TEST_PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${CMAKE_SOURCE_DIR}/tests/window/qt_leaks.supp")
