#include "vouchers/Unit_Acc_DebrisLine.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "text/Unit_Numbers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

TForm_Acc_DebrisLine::TForm_Acc_DebrisLine(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_Acc_DebrisLine"));
    setWindowTitle(QStringLiteral("مانده در خط"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);
    const auto box = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignLeft);
        return edit;
    };
    Edit_Debtor = box("Edit_Debtor");
    Edit_Creditor = box("Edit_Creditor");
    Edit_Remain = box("Edit_Remain");
    auto *layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("گردش بدهکار"), Edit_Debtor);
    layout->addRow(QStringLiteral("گردش بستانکار"), Edit_Creditor);
    layout->addRow(QStringLiteral("مانده"), Edit_Remain);
}

void TForm_Acc_DebrisLine::CalculateDebrisLine(DataSet *ADO, bool currency, QCheckBox *CheckBox)
{
    if (ADO != vDataSet || currency != vCurrency) {
        if (vDataSet) disconnect(vDataSet, nullptr, this, nullptr);
        vDataSet = ADO;
        vCurrency = currency;
        vRead = false;
        if (ADO) {
            connect(ADO, &DataSet::currentChanged, this, &TForm_Acc_DebrisLine::pShowTotals);
            connect(ADO, &QAbstractItemModel::modelReset, this, [this] { vRead = false; });
            connect(ADO, &QAbstractItemModel::rowsInserted, this, [this] { vRead = false; });
            connect(ADO, &QAbstractItemModel::rowsRemoved, this, [this] { vRead = false; });
        }
    }
    if (CheckBox != vCheckBox) {
        if (vCheckBox) disconnect(vCheckBox, nullptr, this, nullptr);
        vCheckBox = CheckBox;
        if (CheckBox)
            connect(CheckBox, &QCheckBox::toggled, this, [this](bool on) {
                if (!on) close();
            });
    }
    pShowTotals();
}

void TForm_Acc_DebrisLine::pShowTotals()
{
    if (!vDataSet) return;
    if (!vRead) {
        // Once per reading of the report: each move then only looks its row up.
        vRunning.clear();
        vRead = true;
        const QString debit = vCurrency ? QStringLiteral("VDebtor") : QStringLiteral("Debtor");
        const QString credit = vCurrency ? QStringLiteral("VCreditor") : QStringLiteral("Creditor");
        Money debitSum;
        Money creditSum;
        for (int row = 0; row < vDataSet->recordCount(); ++row) {
            debitSum += fStrToMoney(vDataSet->valueAt(row, debit).toString());
            creditSum += fStrToMoney(vDataSet->valueAt(row, credit).toString());
            vRunning.append({debitSum, creditSum});
        }
    }
    const int row = qMin(vDataSet->recNo(), int(vRunning.size()));
    vDebtor = row > 0 ? vRunning.at(row - 1).first : Money();
    vCreditor = row > 0 ? vRunning.at(row - 1).second : Money();
    Edit_Debtor->setText(fFormatNumber(vDebtor));
    Edit_Creditor->setText(fFormatNumber(vCreditor));
    const Money balance = vDebtor - vCreditor;
    Edit_Remain->setText(fFormatNumber(balance.isNegative() ? -balance : balance));
    Edit_Remain->setStyleSheet(vDebtor >= vCreditor ? QStringLiteral("color: blue;")
                                                    : QStringLiteral("color: red;"));
}

void TForm_Acc_DebrisLine::closeEvent(QCloseEvent *event)
{
    if (vCheckBox) {
        disconnect(vCheckBox, nullptr, this, nullptr);
        vCheckBox->setChecked(false);
    }
    QDialog::closeEvent(event);
}

TForm_Acc_DebrisLine *fShowDebrisLine(DataSet *ADO, bool currency, QCheckBox *CheckBox)
{
    QWidget *report = CheckBox ? CheckBox->window() : nullptr;
    TForm_Acc_DebrisLine *form = nullptr;
    if (report)
        for (auto *each : report->findChildren<TForm_Acc_DebrisLine *>(Qt::FindDirectChildrenOnly))
            if (each->isVisible()) form = each;
    if (!form) {
        form = new TForm_Acc_DebrisLine(report);
        if (report) {
            const QRect frame = report->frameGeometry();
            const int screenTop = report->screen() ? report->screen()->availableGeometry().top() : 0;
            form->move(frame.left() + 350, qMax(screenTop, frame.top() - 20));
        }
    }
    form->CalculateDebrisLine(ADO, currency, CheckBox);
    form->show();
    return form;
}

void pRegisterDebrisLine()
{
    Registry::pRegisterHook(
        QStringLiteral("TForm_Acc_DebrisLine.CalculateDebrisLine"), [](const QVariantList &arguments) {
            fShowDebrisLine(qobject_cast<DataSet *>(arguments.value(0).value<QObject *>()),
                            arguments.value(1).toBool(),
                            qobject_cast<QCheckBox *>(arguments.value(2).value<QObject *>()));
            return QVariant();
        });
}
