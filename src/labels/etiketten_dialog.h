#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

#include "addressbook/address_card.h"
#include "labels/label_print_commands.h"

class QCheckBox;
class QListWidget;
class QSpinBox;

namespace werkbank::labels {

// The document chooser `Etiketten`: the label documents of the application directory. In
// its open mode (caption "Visites") it gives the designer the chosen name; in its print
// mode (caption "Etikett", from the address window) it prints the chosen document for the
// shown card, and offers one label per card, a start label and the printer calibration.
class Etiketten : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Open, Print };

  // Open mode: the chosen display name; nothing when cancelled or when there is no document
  // (the user has been told).
  static std::optional<QString> ChooseDocument(const QString& currentName, QWidget* parent = nullptr);
  // Print mode, for the address window: shown beside it, not modal; OK prints for the card
  // its fields show at that moment (or for all cards). Nothing when there is no document
  // (the user has been told). The chooser deletes itself when it closes.
  static Etiketten* ShowForCard(std::function<addressbook::AddressCard()> shownCard, AllCards allCards,
                                QWidget* parent = nullptr);

  Etiketten(Mode mode, const QStringList& names, const QString& currentName, QWidget* parent = nullptr);
  QString SelectedName() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Confirm();
  void Calibrate();

  Mode mode_;
  QString currentName_;
  QListWidget* list_;
  QCheckBox* allCards_ = nullptr;
  QSpinBox* startLabel_ = nullptr;
  std::function<addressbook::AddressCard()> shownCard_;
  AllCards cardsOfFile_;
};

// What the card window's "Etiketten" does: the chooser in print mode beside the window.
void PrintLabelsForCard(QWidget* window, std::function<addressbook::AddressCard()> shown, AllCards all);

}  // namespace werkbank::labels
