#include "lines/Unit_Por_Pickers.h"

#include "controls/MyDBGrid.h"
#include "lines/Unit_Por_StationsData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TForm_Por_Picker::TForm_Por_Picker(QWidget *parent, const QString &title,
                                   const std::function<void(DataSet &)> &open,
                                   const QList<QPair<QString, QString>> &columns)
    : QDialog(parent)
{
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    open(ADO_List);
    MyDBGrid_List = fListGrid(&ADO_List, columns, this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MyDBGrid_List);
    layout->addWidget(buttons);
    resize(520, 420);
}

TForm_Por_Picker *TForm_Por_Picker::fStations(QWidget *parent)
{
    return new TForm_Por_Picker(parent, QStringLiteral("انتخاب ایستگاه"),
                                [](DataSet &list) { pOpenPorStationList(list); },
                                {{QStringLiteral("CodeCostCenter"), QStringLiteral("کد ایستگاه")},
                                 {QStringLiteral("NameCostCenter"), QStringLiteral("نام ایستگاه")}});
}

TForm_Por_Picker *TForm_Por_Picker::fPeriods(QWidget *parent, const QString &fiscalYear)
{
    return new TForm_Por_Picker(parent, QStringLiteral("انتخاب دوره"),
                                [&fiscalYear](DataSet &list) { pOpenPorPeriodList(list, fiscalYear); },
                                {{QStringLiteral("Name"), QStringLiteral("نام دوره")},
                                 {QStringLiteral("StartDate"), QStringLiteral("از تاریخ")},
                                 {QStringLiteral("EndDate"), QStringLiteral("تا تاریخ")}});
}

int TForm_Por_Picker::fChosen() const
{
    return ADO_List.isEmpty() ? 0 : ADO_List.value(QStringLiteral("RecNo")).toInt();
}
