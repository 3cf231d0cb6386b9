#pragma once

#include <QString>
#include <functional>

class QTextDocument;
class QTextImageFormat;

namespace werkbank::wordproc {

// The document as Markdown (CommonMark with GitHub's tables and strike-through): headings,
// paragraphs, lists and tables, bold, italic and struck-through runs, and pictures under the
// link that `pictureLink` gives each. A paragraph is one line, so emphasis is never cut by a
// wrapped line, and blanks at the edges of a run stay outside its marks, where Markdown needs
// them to be; characters that Markdown would read as marks are escaped.
QString MarkdownOf(const QTextDocument& document, const std::function<QString(const QTextImageFormat&)>& pictureLink);

}  // namespace werkbank::wordproc
