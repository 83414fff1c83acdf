#pragma once
// RTF from a rich-text document: fonts, colours, bold, italic, underline, sizes, alignment,
// paragraphs, line and page breaks, pictures as PNG blocks, and every character outside ASCII
// as an RTF escape, so word processors open the file as the report looked.

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace morvelt {

// The whole document as RTF (7-bit text).
QByteArray documentToRtf(const QTextDocument& document);

// Writes it to a file through a temporary file in the same folder. On failure: false and *error
// holds the reason; an existing file stays as it was.
bool saveRtf(const QTextDocument& document, const QString& path, QString* error = nullptr);

// A text run's characters as RTF: "\\", "{" and "}" escaped, Windows-1252 characters as \'xx,
// the rest as \uN?.
QByteArray rtfEscape(const QString& text);

}  // namespace morvelt
