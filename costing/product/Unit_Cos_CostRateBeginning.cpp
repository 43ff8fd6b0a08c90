#include "product/Unit_Cos_CostRateBeginning.h"

#include "controls/MyEdit.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "product/Unit_Cos_CostRateBeginningData.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Column, box and caption of each rate, in the save's order; the first stands outside the groups.
struct Rate
{
    const char *column;
    const char *box;
    QString caption;
};
const QList<Rate> &fRates()
{
    static const QList<Rate> rates = {
        {"Inventory", "MyEdit_Inventory", QStringLiteral("موجودی ابتدای دوره :")},
        {"MaterialRates", "MyEdit_MaterialRates", QStringLiteral("نرخ مواد :")},
        {"DVariableWage", "MyEdit_DVariableWage", QStringLiteral("نرخ متغیر دستمزد:")},
        {"DFixedWages", "MyEdit_DFixedWages", QStringLiteral("نرخ ثابت دستمزد:")},
        {"DVariableOverload", "MyEdit_DVariableOverload", QStringLiteral("نرخ متغیر سربار:")},
        {"DFixedOverload", "MyEdit_DFixedOverload", QStringLiteral("نرخ ثابت سربار :")},
        {"IFixedOverload", "MyEdit_IFixedOverload", QStringLiteral("نرخ ثابت سربار:")},
        {"IVariableOverload", "MyEdit_IVariableOverload", QStringLiteral("نرخ متغیر سربار:")}};
    return rates;
}
} // namespace

TForm_Cos_CostRateBeginning::TForm_Cos_CostRateBeginning(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Cos_CostRateBeginning"));
    setWindowTitle(QStringLiteral("تعیین نرخ های ابتدای دوره"));
    setLayoutDirection(Qt::RightToLeft);
    auto *top = new QFormLayout;
    auto *direct = new QGroupBox(QStringLiteral("نرخ های مستقیم"), this);
    auto *directFields = new QFormLayout(direct);
    auto *indirect = new QGroupBox(QStringLiteral("نرخ های غیر مستقیم"), this);
    auto *indirectFields = new QFormLayout(indirect);
    for (qsizetype i = 0; i < fRates().size(); ++i) {
        auto *edit = new TMyEdit(this);
        edit->setObjectName(QLatin1String(fRates()[i].box));
        edit->SetEditMode(edReal);
        edit->SetUseSaparator(true);
        edit->SetSaparator(u',');
        vEdits.append(edit);
        (i < 1 ? top : i < 6 ? directFields : indirectFields)->addRow(fRates()[i].caption, edit);
    }
    auto *ok = new QPushButton(QStringLiteral("تائيد"), this);
    ok->setObjectName(QStringLiteral("AclOk"));
    ok->setShortcut(Qt::Key_F2);
    auto *undo = new QPushButton(QStringLiteral("لغو"), this);
    undo->setObjectName(QStringLiteral("AclUndo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Saved or not, the window closes: a failure has shown its message and left the row as it was.
    connect(ok, &QPushButton::clicked, this, [this] {
        fSave();
        accept();
    });
    connect(undo, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(undo);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(direct);
    layout->addWidget(indirect);
    layout->addLayout(buttons);
}

void TForm_Cos_CostRateBeginning::ShowForm(QWidget *parent, int line)
{
    TForm_Cos_CostRateBeginning form(parent);
    form.pLoad(line);
    form.exec();
}

void TForm_Cos_CostRateBeginning::pLoad(int line)
{
    vRecNo = line;
    for (TMyEdit *edit : vEdits)
        edit->setText(QStringLiteral("0"));
    try {
        QStringList columns;
        for (const Rate &rate : fRates())
            columns << QLatin1String(rate.column);
        QList<double> rates;
        // Read before the rates: a change in between refuses the save, never lets it through.
        vVersion = fRecordVersion(QStringLiteral("cos.openingrates"), {QString::number(line)});
        if (!fCosOpeningRates(line, columns, rates)) return;
        for (qsizetype i = 0; i < rates.size(); ++i)
            vEdits[i]->setText(QString::number(rates[i], 'f', QLocale::FloatingPointShortest));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

bool TForm_Cos_CostRateBeginning::fSave()
{
    QStringList rates;
    for (TMyEdit *edit : vEdits) {
        bool number = false;
        const double value = edit->MainValue().toDouble(&number);
        rates << QString::number(number ? value : 0.0, 'f', QLocale::FloatingPointShortest);
    }
    try {
        vVersion = fCosSaveOpeningRates(vRecNo, rates, vVersion);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    pMsgInfo(QStringLiteral("عملیات با موفقیت انجام شد"));
    return true;
}
