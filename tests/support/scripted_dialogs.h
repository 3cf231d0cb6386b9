#pragma once

#include <deque>
#include <vector>

#include "platform/ui/dialogs.h"

namespace werkbank::platform {

// The test double of the dialog service: it records every message and answers from a
// script. An unscripted message gets the default button, as a user pressing Enter would.
// While it lives it is the service in use.
class ScriptedDialogs final : public DialogService {
 public:
  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  void Answer(MsgResult result) { answers_.push_back(result); }
  const std::vector<MessageRequest>& Shown() const { return shown_; }
  void Clear() { shown_.clear(); }

  // File dialogs: unscripted ones are cancelled.
  void AnswerFile(FileDialogResult result) { fileAnswers_.push_back(std::move(result)); }
  const std::vector<FileDialogRequest>& FileDialogsShown() const { return fileDialogs_; }

  int Beeps() const { return beeps_; }

  MsgResult ShowMessage(const MessageRequest& request) override;
  FileDialogResult ChooseFile(const FileDialogRequest& request) override;
  void Beep() override { ++beeps_; }
  // Printer setups: unscripted ones are cancelled; what each offered is kept.
  void AnswerPrinterSetup(const PrinterSetupChoice& choice) { setupAnswers_.push_back(choice); }
  std::optional<PrinterSetupChoice> PrinterSetup(const PrinterSetupRequest& request) override;
  const std::vector<PrinterSetupRequest>& PrinterSetupsShown() const { return setups_; }

  // Font and colour dialogs: unscripted ones are cancelled; the presets are kept.
  void AnswerFont(const std::optional<FontChoice>& font) { fontAnswers_.push_back(font.value_or(FontChoice{})); }
  void AnswerColour(const std::optional<QColor>& colour) { colourAnswers_.push_back(colour.value_or(QColor())); }
  const std::vector<FontChoice>& FontPresets() const { return fontPresets_; }
  const std::vector<QColor>& ColourPresets() const { return colourPresets_; }
  std::optional<FontChoice> ChooseFont(const FontChoice& preset) override;
  std::optional<QColor> ChooseColour(const QColor& preset) override;

  // Print dialogs: unscripted ones are cancelled; the PDF files they proposed are kept.
  void AnswerPrinter(PrinterChoice choice) { printerAnswers_.push_back(std::move(choice)); }
  // A print into that PDF file, as a user without a printer (or who picks the printer list's
  // PDF file) chooses it.
  void AnswerPdfFile(const QString& path) { AnswerPrinter({PrinterChoice::Outcome::PdfFile, path}); }
  const std::vector<QString>& PrinterDialogsShown() const { return printerDialogs_; }
  PrinterChoice ChoosePrinter(QPrinter& printer, const QString& proposedPdfFile) override;

 private:
  std::deque<MsgResult> answers_;
  std::deque<FontChoice> fontAnswers_;  // a font without a name is a cancel
  std::deque<QColor> colourAnswers_;    // an invalid colour is a cancel
  std::vector<FontChoice> fontPresets_;
  std::vector<QColor> colourPresets_;
  std::vector<MessageRequest> shown_;
  std::deque<FileDialogResult> fileAnswers_;
  std::vector<FileDialogRequest> fileDialogs_;
  std::deque<PrinterChoice> printerAnswers_;
  std::vector<QString> printerDialogs_;
  int beeps_ = 0;
  std::deque<PrinterSetupChoice> setupAnswers_;
  std::vector<PrinterSetupRequest> setups_;
};

}  // namespace werkbank::platform
