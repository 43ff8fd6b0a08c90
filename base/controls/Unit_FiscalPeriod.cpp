#include "controls/Unit_FiscalPeriod.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "text/Unit_SolarCalendar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
QComboBox *fLookup(QWidget *parent, const char *name, DataSet *model)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setModel(model);
    box->setModelColumn(0);
    return box;
}

} // namespace

TMyEdit *fDateEdit(QWidget *parent, const char *name, const QString &date)
{
    auto *box = new TMyEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->SetDateMode(dmYear4Digit);
    box->setMaxLength(10);
    box->setText(date);
    return box;
}

TFiscalPeriod::TFiscalPeriod(QWidget *parent, const QString &start, const QString &end) : QObject(parent)
{
    DataSet *years = fFiscalYearsModel(this);
    DataSet *months = fFiscalMonthsModel(this);
    ComboBox_StartFiscal = fLookup(parent, "ComboBox_StartFiscal", years);
    ComboBox_EndFiscal = fLookup(parent, "ComboBox_EndFiscal", years);
    ComboBox_StartMonth = fLookup(parent, "ComboBox_StartMonth", months);
    ComboBox_EndMonth = fLookup(parent, "ComboBox_EndMonth", months);
    MyEdit_StartDate = fDateEdit(parent, "MyEdit_StartDate", start);
    MyEdit_EndDate = fDateEdit(parent, "MyEdit_EndDate", end);
    pFollow(QStringLiteral("StartDate"));
    pFollow(QStringLiteral("EndDate"));
    const auto follow = [this](const char *kind) {
        return [this, kind] {
            pFollow(QLatin1String(kind));
            Q_EMIT changed();
        };
    };
    connect(ComboBox_StartFiscal, &QComboBox::activated, this, follow("StartFiscal"));
    connect(ComboBox_EndFiscal, &QComboBox::activated, this, follow("EndFiscal"));
    connect(ComboBox_StartMonth, &QComboBox::activated, this, follow("StartMonth"));
    connect(ComboBox_EndMonth, &QComboBox::activated, this, follow("EndMonth"));
    connect(MyEdit_StartDate, &QLineEdit::editingFinished, this, follow("StartDate"));
    connect(MyEdit_EndDate, &QLineEdit::editingFinished, this, follow("EndDate"));
}

QString TFiscalPeriod::fStart() const
{
    return MyEdit_StartDate->text();
}

QString TFiscalPeriod::fEnd() const
{
    return MyEdit_EndDate->text();
}

QGridLayout *TFiscalPeriod::fLayout(QWidget *parent) const
{
    auto *grid = new QGridLayout;
    const auto row = [grid, parent](int line, const QString &from, QWidget *start, const QString &to,
                                    QWidget *end) {
        grid->addWidget(new QLabel(from, parent), line, 0);
        grid->addWidget(start, line, 1);
        grid->addWidget(new QLabel(to, parent), line, 2);
        grid->addWidget(end, line, 3);
    };
    row(0, QStringLiteral("از سال :"), ComboBox_StartFiscal, QStringLiteral("تا سال :"), ComboBox_EndFiscal);
    row(1, QStringLiteral("از ماه :"), ComboBox_StartMonth, QStringLiteral("تا ماه :"), ComboBox_EndMonth);
    row(2, QStringLiteral("از تاريخ :"), MyEdit_StartDate, QStringLiteral("تا تاريخ :"), MyEdit_EndDate);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return grid;
}

void TFiscalPeriod::pFollow(const QString &kind)
{
    pFiscalPeriod(kind, ComboBox_StartFiscal, ComboBox_EndFiscal, ComboBox_StartMonth, ComboBox_EndMonth,
                  MyEdit_StartDate, MyEdit_EndDate);
}
