// A CSV as LibreOffice writes it with every text quoted: each field's text and whether it was quoted.
#ifndef ZELM_TESTS_GRID_CALC_CSV_H
#define ZELM_TESTS_GRID_CALC_CSV_H

#include <QList>
#include <QString>

// One field of a CSV line as LibreOffice writes it with every text quoted.
struct CsvField {
    QString value;
    bool quoted;
};

inline QList<QList<CsvField>> read_csv(const QString &csv)
{
    QList<QList<CsvField>> lines;
    QList<CsvField> line;
    CsvField field{QString(), false};
    bool inside = false;
    for (qsizetype at = 0; at < csv.size(); at++) {
        QChar c = csv[at];
        if (inside) {
            if (c == u'"' && at + 1 < csv.size() && csv[at + 1] == u'"') field.value += u'"', at++;
            else if (c == u'"') inside = false;
            else field.value += c;
        } else if (c == u'"') {
            inside = field.quoted = true;
        } else if (c == u',' || c == u'\n') {
            line.append(field);
            field = CsvField{QString(), false};
            if (c == u'\n') lines.append(line), line.clear();
        } else if (c != u'\r') {
            field.value += c;
        }
    }
    return lines;
}

#endif
