/*
 * Builds modal message boxes titled "Vitayear" that show their text as plain text, and reports
 * which button closed them. AskWithOffer keeps OK as the default and adds an optional second
 * button. AskCancelHeld swaps OK for a cancel and a leave button, phrased for one page or many.
 */
#include "message_box.h"

#include <QPushButton>

namespace vitayear::ui {

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text) {
  auto box =
      std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("Vitayear"), text, QMessageBox::Ok, parent);
  box->setTextFormat(Qt::PlainText);  // a typed name must never turn into markup
  return box;
}

bool AskWithOffer(QWidget* parent, const QString& text, const QString& offer) {
  const auto box = MakeMessageBox(parent, text);
  QPushButton* offered = offer.isEmpty() ? nullptr : box->addButton(offer, QMessageBox::ActionRole);
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(QMessageBox::Ok);
  box->exec();
  // With an empty offer no second button exists, so the result is false. Escape presses OK, which
  // also gives false.
  return offered && box->clickedButton() == offered;
}

bool AskCancelHeld(QWidget* parent, const QString& question, bool many) {
  const auto box = MakeMessageBox(parent, question);
  // This removes the OK that MakeMessageBox added, so only the two choices remain.
  box->setStandardButtons(QMessageBox::NoButton);
  QPushButton* cancel = box->addButton(many ? QStringLiteral("&Cancel the pages") : QStringLiteral("&Cancel the page"),
                                       QMessageBox::DestructiveRole);
  QPushButton* leave = box->addButton(many ? QStringLiteral("&Leave them held") : QStringLiteral("&Leave it held"),
                                      QMessageBox::RejectRole);
  // Enter or Escape picks leave, so only an explicit click on cancel returns true.
  box->setDefaultButton(leave);
  box->setEscapeButton(leave);
  box->exec();
  return box->clickedButton() == cancel;
}

}  // namespace vitayear::ui
