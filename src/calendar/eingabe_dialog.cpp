/*
 * Edits one day's appointment and writes it when the dialog ends, whichever way that happens. The
 * constructor fills the widgets from the caller's DayState, which is held by reference and so must
 * outlive the dialog. The O.K. button, Escape and the close box all arrive at done(), which lets
 * the dialog go only after Save() agrees. Save() hands the widgets' contents to SaveDayEntry and,
 * if that fails, leaves it to the user whether to stay or to lose the input.
 */
#include "calendar/eingabe_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/centre_on_screen.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mouse_pointer.h"
#include "platform/ui/spin_buttons.h"
#include "platform/ui/widget_helpers.h"
#include "platform/ui/win1252_input.h"

namespace werkbank::calendar {
namespace {

// A read of the store returns 299 characters; 20 of them are the record's own columns.
constexpr int kLongestText = 279;

QLabel* Label(const QString& text, const char* name, QWidget* parent) {
  return platform::NamedLabel(QString::fromLatin1(name), text, parent);
}

}  // namespace

// The fields are filled before the signals are connected, so filling them runs no handler and the
// caption of the reminder box has to be set once by hand.
Eingabe::Eingabe(DayState& state, QWidget* parent)
    : QDialog(parent, platform::kDialogFrame),
      state_(state),
      text1_(new QLineEdit(this)),
      text5_(new QLineEdit(this)),
      check1_(new QCheckBox(this)),
      check2_(new QCheckBox(QStringLiteral("Eintragung nach Ablauf des Termins automatisch entfernen!"), this)),
      spin_(new platform::SpinButtons(this)) {
  setObjectName(QStringLiteral("Eingabe"));
  setWindowTitle(QStringLiteral("Eingabetext"));

  auto* label3 = Label(QStringLiteral("Eintrag:"), "Label3", this);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setMaxLength(kLongestText);
  platform::AcceptOnlyWin1252(text1_);
  text1_->setMinimumWidth(420);
  label3->setBuddy(text1_);

  auto* label1 = Label(QStringLiteral("Ich möchte vor Ablauf von: "), "Label1", this);
  text5_->setObjectName(QStringLiteral("Text5"));
  text5_->setAlignment(Qt::AlignCenter);
  QFont arial(QStringLiteral("Arial"));
  // Only the family changes; the size stays that of the field's former font.
  arial.setPointSizeF(text5_->font().pointSizeF());
  text5_->setFont(arial);
  // Only a whole number 0..99 can be typed; an empty field counts as 0 when saved.
  text5_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), text5_));
  // Measured after the font is set, since the width depends on it: room for three digits where at
  // most two can stand.
  text5_->setFixedWidth(text5_->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 14);
  spin_->UpButton()->setObjectName(QStringLiteral("SSCommand1"));
  spin_->DownButton()->setObjectName(QStringLiteral("SSCommand7"));
  spin_->RepeatTimer()->setObjectName(QStringLiteral("Timer1"));
  platform::Announce(text1_, QStringLiteral("Eintrag"));
  platform::Announce(text5_, QStringLiteral("Erinnern so viele Tage vorher"));
  platform::Announce(spin_->UpButton(), QStringLiteral("ein Tag mehr"));
  platform::Announce(spin_->DownButton(), QStringLiteral("ein Tag weniger"));
  spin_->FitHeight(text5_->sizeHint().height());
  auto* label2 = Label(QStringLiteral("Tage"), "Label2", this);
  auto* label4 = Label(QStringLiteral("erinnert werden."), "Label4", this);

  check1_->setObjectName(QStringLiteral("Check1"));
  check2_->setObjectName(QStringLiteral("Check2"));
  auto* ok = new QPushButton(QStringLiteral("&O.K."), this);
  ok->setObjectName(QStringLiteral("Command1"));
  // As the default button it is also pressed by Enter in the text field.
  ok->setDefault(true);
  ok->setMinimumWidth(100);

  auto* sentence = new QHBoxLayout;
  sentence->setSpacing(4);
  sentence->addWidget(label1);
  sentence->addWidget(text5_);
  sentence->addWidget(spin_);
  sentence->addSpacing(4);
  sentence->addWidget(label2);
  sentence->addWidget(label4);
  sentence->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  // The window follows the layout's size hint and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addWidget(label3);
  layout->addWidget(text1_);
  layout->addSpacing(10);
  layout->addLayout(sentence);
  layout->addSpacing(6);
  layout->addWidget(check1_);
  layout->addWidget(check2_);
  layout->addSpacing(10);
  layout->addLayout(buttons);

  // The flags may still be those of the day opened before, as the state keeps them for a day
  // without a record. Only the exact letters count as set; anything else leaves the box empty.
  check2_->setChecked(state_.removal == u"J");
  check1_->setChecked(state_.reminder == u"X");
  text1_->setText(state_.text);
  if (state_.text.trimmed().isEmpty()) check1_->setChecked(true);  // a new entry reminds
  // Going through LeadDaysValue brings stored text into the form the field accepts: "120" is shown
  // as 99, and text without leading digits as 0.
  text5_->setText(QString::number(LeadDaysValue(state_.leadDays)));
  ShowReminderCaption();

  connect(check1_, &QCheckBox::toggled, this, &Eingabe::ShowReminderCaption);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(spin_, &platform::SpinButtons::Clicked, this, [this](int step) { Spin(step, false); });
  connect(spin_, &platform::SpinButtons::Repeated, this, [this](int step) { Spin(step, true); });
  text1_->installEventFilter(this);

  adjustSize();
  platform::CentreOnScreen(this);
  // Ends the hourglass that the month view switches on before it builds this dialog.
  platform::SetMousePointer(platform::MousePointer::Normal);
}

// The focus event is only observed and still goes on to the field. The timer is tied to text1_, so
// a pending selection is dropped if the field is destroyed first.
bool Eingabe::eventFilter(QObject* watched, QEvent* event) {
  // A mouse click that gives the focus would put the cursor where it clicked, so the
  // whole text is selected once that click is through.
  if (watched == text1_ && event->type() == QEvent::FocusIn) QTimer::singleShot(0, text1_, &QLineEdit::selectAll);
  return QDialog::eventFilter(watched, event);
}

void Eingabe::ShowReminderCaption() {
  check1_->setText(check1_->isChecked() ? QStringLiteral("Erinnerungsfunktion = aktiviert")
                                        : QStringLiteral("Erinnerungsfunktion = deaktiviert"));
}

// Starts from what the field shows at that moment, so typed digits count: from an empty field,
// read as 0, one click up gives 1. A single click and a held arrow follow different limits, hence
// the two functions.
void Eingabe::Spin(int step, bool repeat) {
  const int value = LeadDaysValue(text5_->text());
  text5_->setText(QString::number(repeat ? SpinTick(value, step) : SpinClick(value, step)));
}

// Returning without calling the base class keeps the dialog open with its input untouched. Once a
// save has gone through, saved_ keeps a further call from writing the day again.
void Eingabe::done(int result) {
  if (!saved_ && !Save()) return;
  saved_ = true;
  QDialog::done(result);
}

// True means that the dialog may close, which includes a failed save whose loss the user accepts.
bool Eingabe::Save() {
  platform::SetMousePointer(platform::MousePointer::Hourglass);
  // The braces fill DayInput by position: text, reminder, one-time, lead days. The two check boxes
  // are both bool, so swapping them would compile and store the wrong flags.
  const std::optional<QString> failure =
      SaveDayEntry(state_, {text1_->text(), check1_->isChecked(), check2_->isChecked(), text5_->text()});
  platform::SetMousePointer(platform::MousePointer::Normal);
  if (!failure) return true;
  // A blank text asked for the removal of the entry, so the message speaks of deleting instead of
  // saving.
  const QString what = text1_->text().trimmed().isEmpty()
                           ? QStringLiteral("Der Termin konnte nicht gelöscht werden.")
                           : QStringLiteral("Der Termin konnte nicht gespeichert werden.");
  return platform::MessageBox(what + u'\n' + *failure +
                                  QStringLiteral("\nWollen Sie das Fenster trotzdem schließen? "
                                                 "Ihre Eingabe geht dann verloren."),
                              QStringLiteral("Werkbank"), platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo,
                              2) == platform::MsgResult::Yes;
}

}  // namespace werkbank::calendar
