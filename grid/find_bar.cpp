// The find field over the company list: a line to type a code or a part of a name, and its answer.
#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "grid/find_bar.h"
#include "grid/viewer_commands.h"

static const char PROMPT[] = "コードまたは名称の一部";

FindBar::FindBar(QWidget *parent, std::function<QString(const QString &)> find, ViewerCommands *commands)
    : QFrame(parent), find(std::move(find)), line(new QLineEdit(this)), status(new QLabel(this))
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(line);
    layout->addWidget(status);
    line->setPlaceholderText(QString::fromUtf8(PROMPT));
    line->setMinimumWidth(fontMetrics().horizontalAdvance(QString::fromUtf8(PROMPT)) + 40);
    commands->add(this, GROUP_FIND, IN_ROW_MENU, QStringLiteral("コードか名称で検索"), {QKeySequence::Find},
                  [this]() { open(); });
    commands->add(this, GROUP_FIND, IN_ROW_MENU, QStringLiteral("次を検索"), {QKeySequence(Qt::Key_F3)}, [this]() {
        if (line->text().isEmpty())
            open();
        else
            find_again();
    });
    const QString in_field = QStringLiteral("検索欄で");
    commands->add_in({line}, in_field, this, GROUP_FIND, IN_NO_MENU, QStringLiteral("検索する"),
                     {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)}, [this]() { find_in_field(); });
    commands->add_in({line}, in_field, this, GROUP_FIND, IN_NO_MENU, QStringLiteral("検索欄を閉じる"),
                     {QKeySequence(Qt::Key_Escape)}, [this]() { close_bar(); });
    connect(line, &QLineEdit::textEdited, this, [this]() {
        status->clear();
        line->setStyleSheet(QString());
        refit();
    });
    hide();
}

void FindBar::open()
{
    // Set only when first opened: finding the button's icon in the desktop's
    // theme took some 7 ms of every start.
    line->setClearButtonEnabled(true);
    show();
    raise();
    line->selectAll();
    line->setFocus();
}

void FindBar::close_bar()
{
    hide();
    if (parentWidget()) parentWidget()->setFocus();
}

bool FindBar::find_again()
{
    QString said = find(line->text());
    show_answer(said);
    return said.isEmpty();
}

void FindBar::show_answer(const QString &said)
{
    status->setText(said);
    line->setStyleSheet(said.isEmpty() ? QString() : QStringLiteral("QLineEdit { background: #FDE2E2; }"));
    refit();
}

// The bar was sized for the field alone: an answer beside it would be squeezed
// under the field's clear button. It grows to the left, its right edge staying
// where the list placed it.
void FindBar::refit()
{
    int right = x() + width();
    adjustSize();
    move(std::max(0, right - width()), y());
}

QString FindBar::answer() const
{
    return status->text();
}

// Found: the list has the row and the focus. Not found: the field says so and keeps it.
void FindBar::find_in_field()
{
    if (find_again() && parentWidget()) parentWidget()->setFocus();
}
