#pragma once

#include <QStringList>
#include <QTextStream>

namespace werkbank::labels {

// werkbank-etiketten: prints a label document without any window.
//   DOKUMENT.lbl [--pdf AUSGABE.pdf] [--blaetter N] [--ab N] [--karten [ADRESSEN.DAT]] [--auswahl TEXT]
// One test sheet, N of them, or one label per card of the card file in index order. Returns
// the exit code: 0 printed, 1 the print failed, 2 bad arguments or an unreadable file; what
// went wrong is written to `err` in German.
int RunLabelTool(const QStringList& arguments, QTextStream& err);

}  // namespace werkbank::labels
