#pragma once

// The automatic amount of a payment outside the work record for one person: a fixed amount plus a share of
// chosen decree items, scaled by the days worked and kept between a minimum and a maximum, to a whole rial
// (halves to the even neighbour). Empty boxes count as 0.

#include "text/Money.h"

#include <QString>
#include <optional>

namespace FeePayExitAutomatic {

struct Parameters
{
    Money fixed;     // F
    Money base;      // B, the days or hours the decree items are for
    Money payable;   // N, the days or hours paid of them
    Money countDays; // W, the days the bonus days are counted against
    Money maxDays;   // M
    Money minimum;
    Money maximum;
    bool itemsChosen = false;
};

// Why the parameters do not compute (the message the user sees), or empty.
QString fCheck(const Parameters &p);

// (F + S x N / B) x min(TideTotal, M) / W, then the minimum and the maximum; S is the sum of the person's
// chosen decree items. nullopt when fCheck refuses.
std::optional<Money> fAmount(const Parameters &p, const Money &itemsSum, const Money &tideTotal);

} // namespace FeePayExitAutomatic

#include <QDialog>
#include <QHash>
#include <QJsonObject>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QToolButton;

// The calculation parameters of a payment outside the work record (TForm_Fee_PayExitAutomatic,
// "پارامترهاي محاسباتي"), owned by the payments window: the boxes of Parameters and the decree items of the
// employment type and insurance whose sum is shared. Every tick of an item computes again; "ثبت محاسبه"
// computes and closes. The payments window asks it for the listed persons' amounts and stores its
// parameters with the payment.
class TForm_Fee_PayExitAutomatic : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_PayExitAutomatic(QWidget *parent = nullptr);

    // Rereads the decree items of the type and insurance (the ticks go with the old list).
    void CADO_FiatItem(int employee, int insurance);
    // The boxes as Parameters; empty boxes are 0.
    FeePayExitAutomatic::Parameters fParameters() const;
    // The persons' amounts (a person without a decree in the fiscal year gets none); empty, with the
    // message shown, when the parameters are refused or the server fails.
    std::optional<QHash<QString, Money>> fAmounts(const QStringList &persons);
    // The parameters as the payment keeps them: the boxes' digits, ListFiat "{code}" of each ticked item.
    QJsonObject AclSaveExecute() const;
    void AclClearExecute();
    // Read-only while the payments window browses.
    void pSetEditable(bool editable);

    QLineEdit *MyEdit_FixPrice, *MyEdit_CountCalc, *MyEdit_DayFiat, *MyEdit_CountDays, *MyEdit_MaxDays,
        *MyEdit_MinPrice, *MyEdit_MaxPrice;
    QListWidget *CheckListBox_ListFiat;
    QToolButton *ToolButton_Undo;

Q_SIGNALS:
    // The user asks for the amounts (a tick, or "ثبت محاسبه" before the window closes).
    void AclAutomatic();

private:
    int m_employee = 0;
    int m_insurance = 0;
    bool m_filling = false;
};
