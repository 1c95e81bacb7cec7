// The input window: built from its layout table, with the load step, the
// range checks on leaving a number box, and the Clear, Compute and Print
// buttons. The assessment itself lives in the engine.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "controls.h"
#include "input_layout.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScreen;

namespace vitayear::ui {

class FrmPrint;
class PrintWatches;
class PrintoutTexts;
class RangeCheckGuard;
class Announcer;
class FormScroll;
class ReportLabel;
struct PrintResult;
class SelectionCombo;

class FrmInput : public QWidget {
  Q_OBJECT
 public:
  // A message, with OK alone or with a second answer beside it (`offer`, its
  // button's caption, empty for none): true when that was chosen.
  using MessageSink = std::function<bool(const QString& text, const QString& offer)>;
  using Printer = std::function<PrintResult(const PrintoutTexts&)>;
  // Where a page is saved, the file name suggested: a path, or empty when
  // the operator cancelled.
  using SaveDialog = std::function<QString(const QString& suggestedName)>;

  explicit FrmInput(QWidget* parent = nullptr);
  ~FrmInput() override;

  QLineEdit* box(TextBox box, int index = 0) const;
  SelectionCombo* list(List list) const;
  QLabel* result() const;
  QPushButton* button(Button button) const;

  // Messages go to a modal box titled with the application's name unless a
  // test has put its own sink here.
  void setMessageSink(MessageSink sink) { messageSink_ = std::move(sink); }
  bool showMessage(const QString& text, const QString& offer = {});

  // Where Print sends the page; the default printer unless replaced.
  void setPrinter(Printer printer) { printer_ = std::move(printer); }
  // Where a page is saved; the desktop's save dialog unless replaced.
  void setSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }
  // The pages printed, watched until they are done.
  PrintWatches& printWatches() { return *watches_; }

  // Closing while a page waits for a printer's password asks whether to
  // cancel it (true) or leave it held; a test may answer in the operator's place.
  using HeldPageChooser = std::function<bool(const QString& question)>;
  void setHeldPageChooser(HeldPageChooser chooser) { heldPageChooser_ = std::move(chooser); }

  // The report text, whose lines end in carriage returns.
  void setResultCaption(const QString& caption);

  // The hidden printout window, created on first use; null before that.
  FrmPrint& printout();
  FrmPrint* existingPrintout() const { return printout_.get(); }

  void clearFields();
  void compute();
  void print();
  // The page as a PDF file: computed first as for Print, then saved where
  // the operator says, and the operator told where it went.
  void saveAsPdf();

  // 1 where the window fits its screen; less where it is drawn smaller.
  double layoutScale() const { return scale_; }
  // Places and sizes every control from the layout table, `scale` times its
  // size, its text fitted to it (the window's fit to its screen chooses the
  // scale; a test may choose another).
  void place(double scale);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  QWidget* makeControl(const ControlSpec& spec);
  // Each box and list named by its caption, with its unit where it has one.
  void nameForScreenReaders();
  // Each control where the layout has it at the scale, the form scrolled.
  void positionControls();
  // Made as large as fits its screen's room; moved onto it after a change
  // of screen or room (`keepInside`), or of its own size.
  void fitToScreen(bool keepInside = false);
  void refitWhenRoomChanges(QScreen* where);
  void load();
  // The text box a widget is, if it is one.
  std::optional<std::pair<TextBox, int>> boxOf(const QWidget* widget) const;
  // The message a range-checked box refuses its value with; empty when it passes.
  QString rangeRefusal(QWidget* widget) const;
  template <class Handler>
  void runHandler(Handler&& handler);

  std::array<QLineEdit*, kSingleBoxes.size()> boxes_{};
  std::array<QLineEdit*, kHabitCount> habits_{};
  std::array<SelectionCombo*, kLists.size()> lists_{};
  std::array<QPushButton*, kButtons.size()> buttons_{};
  ReportLabel* result_ = nullptr;
  Announcer* announcer_ = nullptr;  // tells screen readers what changed out of the way
  FormScroll* scroll_ = nullptr;    // where not even half the layout's size fits
  std::vector<QWidget*> controls_;  // one for each row of the layout table
  double scale_ = 1.0;
  bool handling_ = false;                   // a button's handler is running
  QMetaObject::Connection screenFollowed_;  // the window's screen changes
  MessageSink messageSink_;
  HeldPageChooser heldPageChooser_;
  std::unique_ptr<PrintWatches> watches_;
  Printer printer_;
  SaveDialog saveDialog_;
  std::unique_ptr<FrmPrint> printout_;
  // Owned here rather than by Qt's child list, so that it stops watching
  // before the window's children are torn down.
  std::unique_ptr<RangeCheckGuard> guard_;
};

}  // namespace vitayear::ui
