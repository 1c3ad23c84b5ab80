// The F1 panel, built from the commands and the table of condition forms.
#include <QAction>

#include "grid/condition_syntax.h"
#include "grid/help_panel.h"
#include "grid/viewer_commands.h"

// Builds the panel's HTML from the live commands, a fixed list of mouse and typing hints and the
// condition forms, and shows or hides it. Opening renders the page anew and remembers which widget
// gets the focus back; closing returns it there. Texts pass through HTML escaping on their way
// into the tables.
static const char *const GROUP_TITLES[COMMAND_GROUP_COUNT] = {"一覧", "絞り込み", "検索", "表示", "ヘルプ"};

// What the mouse and plain typing do: no command stands behind them.
static const char *const MOUSE_AND_TYPING[][2] = {
    {"列の見出しをクリック", "その列で並べ替え（もう一度で逆順、矢印が向きを示す）"},
    {"見出しの境目をダブルクリック", "その列を中身の幅に合わせる"},
    {"セルや見出しの上にマウスを置く", "切れたり略した値、期の名前（最新期 前期 前々期）を表示"},
    {"数字を打つ", "その数字で始まるコードの会社へ移る（条件で隠れていれば状態行に表示）"},
    {"絞り込み欄に打つ; Tab, Shift+Tab", "打ったとおりに条件がかかる; 次の欄、前の欄（幅 0 の列は飛ばす）"},
    {"状態行の条件をクリック", "絞り込み欄を出してその条件の欄へ"},
    {"行や見出しを右クリック", "コマンドのメニュー"},
};

HelpPanel::HelpPanel(ViewerCommands *commands, QWidget *parent) : QTextBrowser(parent), commands(commands)
{
    setObjectName(QStringLiteral("help panel"));
    setOpenLinks(false);
    hide();
}

static QString escaped(const char *utf8)
{
    return QString::fromUtf8(utf8).toHtmlEscaped();
}

// One table, so the keys stand in one column under every heading.
static QString heading(const QString &text)
{
    return QStringLiteral("<tr><td colspan=\"2\"><br><b>%1</b></td></tr>").arg(text.toHtmlEscaped());
}

static QString row(const QString &keys, const QString &what)
{
    // Both texts go into one arg call: with two chained calls, a %2 inside keys would be taken for
    // a placeholder.
    return QStringLiteral("<tr><td><b>%1</b>&nbsp;&nbsp;</td><td>%2</td></tr>").arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
}

QString HelpPanel::help_html() const
{
    QString html = QStringLiteral("<h3>キーとマウス</h3><table cellspacing=\"0\" cellpadding=\"1\">");
    for (int group = 0; group < COMMAND_GROUP_COUNT; group++) {
        html += heading(QString::fromUtf8(GROUP_TITLES[group]));
        // The whole command list is scanned once per group, so commands keep their order in it
        // under each heading, even when groups are mixed there.
        for (const ViewerCommand &command : commands->all()) {
            if (command.group != group) continue;
            QString where = command.where.isEmpty() ? QString() : QStringLiteral("（%1）").arg(command.where);
            // The & that marks a menu mnemonic is dropped, since here it would show as a
            // character.
            html += row(ViewerCommands::keys_text(command.action), command.action->text().remove(u'&') + where);
        }
    }
    html += heading(QStringLiteral("マウスと入力"));
    for (const auto &line : MOUSE_AND_TYPING) html += row(QString::fromUtf8(line[0]), QString::fromUtf8(line[1]));
    html += QStringLiteral("</table><h3>絞り込みの条件</h3><table cellspacing=\"0\" cellpadding=\"1\">");
    for (int k = 0; k < CONDITION_FORM_COUNT; k++)
        html += QStringLiteral("<tr><td><tt>%1</tt>&nbsp;&nbsp;</td><td>%2</td></tr>")
                    .arg(escaped(CONDITION_FORMS[k].written), escaped(CONDITION_FORMS[k].meaning));
    return html + QStringLiteral("</table>");
}

void HelpPanel::toggle(QWidget *back_to)
{
    if (isVisible()) {
        // Closing uses the widget remembered at opening and ignores back_to. The focus moves
        // before hide(), because Qt picks a next widget itself when the focused one is hidden.
        if (focus_back) focus_back->setFocus(Qt::OtherFocusReason);
        hide();
        return;
    }
    focus_back = back_to;
    setHtml(help_html());
    show();
    setFocus(Qt::ShortcutFocusReason);
}
