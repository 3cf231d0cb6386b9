#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "addressbook/card_browser.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace werkbank::addressbook {

class Suchform;

// The address card window `Adress`: one card of ADRESSEN.DAT at a time, browsed in index
// order, edited in place, created, deleted and searched. Not modal. Every command that
// leaves the shown card saves it first; a save that fails stops the command and keeps
// what was typed in the window. Closing the window saves the shown card and remembers it;
// deleting it without closing it first does neither.
class Adress : public QWidget {
  Q_OBJECT
 public:
  // Opens the card file and shows the remembered card. When the file cannot be opened the
  // user has been told and IsLoaded() is false: the caller should not show the window.
  explicit Adress(QWidget* parent = nullptr);
  ~Adress() override;

  // Loads the window, shows it (not modal) and lets it delete itself when closed; nullptr
  // when the card file cannot be opened (the user has been told).
  static Adress* Open(QWidget* parent = nullptr);

  bool IsLoaded() const { return cards_.IsOpen(); }
  CardBrowser& Cards() { return cards_; }
  Suchform* SearchDialog() const { return search_; }

  // For windows that walk the index list away from the shown card (the phone list and its
  // print-out): LeaveCard saves the shown card and puts the index list in step with the
  // file (nullopt when the save failed: the other window should not open); ReturnToCard
  // shows that card again afterwards.
  struct CardBookmark {
    int card = 1;
    QString indexText;
  };
  std::optional<CardBookmark> LeaveCard();
  void ReturnToCard(const CardBookmark& bookmark);
  // Every live card in index order as the file holds it, after saving the shown card, which
  // stays shown; nullopt when that failed (the user has been told).
  std::optional<QList<AddressCard>> AllCards();

  // The search dialog over the index list, as "&Suchen" shows it: the card the user picks
  // (or, when cancelled, the one shown before) is shown afterwards. False when the shown
  // card could not be saved first (the user has been told).
  bool PickCard();

  // What "Brief" and "Etiketten" do for the card shown: the word processor prints a letter
  // to it, the label chooser prints labels for it or for every card. Set when the suite
  // starts (src/werkbank/suite_tiles.cpp), so that the card window links no other
  // subsystem's windows. `shown` gives the card the fields show at that moment; `all` every
  // card of the file once the shown one is saved (nothing when that failed).
  using CardCommand = std::function<void(QWidget* window, std::function<AddressCard()> shown,
                                         std::function<std::optional<QList<AddressCard>>()> all)>;
  static void SetLetterCommand(CardCommand command);
  static void SetLabelsCommand(CardCommand command);

  // "<<" off on the first entry, ">>" off on the last; applied after every move.
  void UpdateBrowseButtons();
  void FocusAnrede();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class Hooks;
  static CardCommand& LetterCommand();
  static CardCommand& LabelsCommand();
  void Run(const CardCommand& command);
  QLineEdit* MakeField(int number, int maxLength);
  QLabel* MakeCaption(const QString& name, const QString& text);
  QPushButton* MakeButton(const QString& name, const QString& caption);
  void Load();
  void ShowFields();

  void NextCard();
  void PreviousCard();
  void NewCard();
  void Search();
  void Delete();
  void ShowPhoneList();
  void PrintPhoneList();
  void ExportVCards();
  void ImportVCards();

  CardBrowser cards_;
  std::unique_ptr<Hooks> hooks_;
  std::array<QLineEdit*, kFieldCount> fields_{};
  bool showingFields_ = false;
  bool centred_ = false;
  QPushButton* newCard_;
  QPushButton* previous_;
  QPushButton* next_;
  QPushButton* searchButton_;
  QPushButton* delete_;
  QPushButton* end_;
  QPushButton* phoneList_;
  QPushButton* letter_;
  QPushButton* printPhoneList_;
  QPushButton* labels_;
  Suchform* search_ = nullptr;
};

}  // namespace werkbank::addressbook
