// A CSV file read back by Python's csv module, as a user's script reads it.
#ifndef ZELM_TESTS_GRID_PYTHON_CSV_H
#define ZELM_TESTS_GRID_PYTHON_CSV_H

#include <cstdio>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>

// The rows of the file, each a list of its fields (UTF-8); empty with failure set when Python could not read it.
inline std::vector<std::vector<std::string>> read_with_python(const QString &file, std::string *failure)
{
    const std::string script =
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8', errors='strict') as f:\n"
        "    print(json.dumps(list(csv.reader(f, strict=True))))\n";
    std::string command = std::string(ZELM_PYTHON) + " -c \"" + script + "\" '" + file.toStdString() + "'";
    FILE *pipe = popen(command.c_str(), "r");
    std::string out;
    char chunk[4096];
    for (size_t n; pipe && (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
    int status = pipe ? pclose(pipe) : -1;
    std::vector<std::vector<std::string>> lines;
    if (status != 0) {
        *failure = "python3 failed: " + out;
        return lines;
    }
    for (const QJsonValue &line : QJsonDocument::fromJson(QByteArray::fromStdString(out)).array()) {
        lines.emplace_back();
        for (const QJsonValue &field : line.toArray()) lines.back().push_back(field.toString().toStdString());
    }
    return lines;
}

#endif
