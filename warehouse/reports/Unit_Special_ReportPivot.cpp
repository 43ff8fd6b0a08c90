#include "reports/Unit_Special_ReportPivot.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_TreeView.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "specials/Unit_Serial_ReportPivotData.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
const AttributeReportKind SpecialKind{"FrmSpecial_ReportPivot",
                                      "  گزارش تحليلي ویژگی ",
                                      "ویژگی ها",
                                      "کالا و ویژگی انتخاب شده",
                                      "کالای انتخاب شده",
                                      "ویژگی انتخاب شده",
                                      "Rep_Special_ReportPivot",
                                      "Rep_Special_ReportDocumentsPivot",
                                      "گردش کالا ویژگی"};
const TreeSource Groups{"Tbl_Clr_DefineGroupObject", "RecNo", "NameGroup", "RNChild"};

TColumn *fAddColumn(TMyDBGrid *grid, const char *field, const char *caption)
{
    TColumn *column = grid->Columns().Add();
    column->SetFieldName(QLatin1String(field));
    column->Title().SetCaption(QString::fromUtf8(caption));
    return column;
}
} // namespace

TFrmSpecial_ReportPivot::TFrmSpecial_ReportPivot(QWidget *parent)
    : TFrmSerial_ReportPivot(SpecialKind, parent)
{
    // The attribute values stay in the rows for print and export, out of sight.
    for (int i = 1; i <= 10; ++i) {
        const QByteArray field = "Special" + QByteArray::number(i);
        fAddColumn(MyDBGrid_Summary, field.constData(), field.constData())->SetVisible(false);
    }
    vCountColumns = {fAddColumn(MyDBGrid_Summary, "SpecialValueIn", "تعداد وارده"),
                     fAddColumn(MyDBGrid_Summary, "SpecialValueOut", "تعداد صادره"),
                     fAddColumn(MyDBGrid_Summary, "EffectSpecialValue", "تعداده مانده"),
                     fAddColumn(MyDBGrid_Circuit, "SpecialValueIn", "تعداد وارده"),
                     fAddColumn(MyDBGrid_Circuit, "SpecialValueOut", "تعداده صادره"),
                     fAddColumn(MyDBGrid_Circuit, "SumSpecialValue", "تعداد مانده")};
    for (TColumn *column : vCountColumns)
        column->SetVisible(false);

    Edit_Router = new QLineEdit(this);
    Edit_Router->setObjectName(QStringLiteral("Edit_Router"));
    Edit_Router->setReadOnly(true);
    auto *pick = new QPushButton(QStringLiteral("گروه کالا"), this);
    pick->setObjectName(QStringLiteral("Button_Group"));
    connect(pick, &QPushButton::clicked, this, [this] { AclSelectGroupExecute(); });
    auto *group = new QHBoxLayout;
    group->addWidget(pick);
    group->addWidget(Edit_Router, 1);
    Layout_Filter->insertLayout(0, group, 1);
}

void TFrmSpecial_ReportPivot::AclSelectGroupExecute()
{
    TForm_Main_TreeView picker(this);
    picker.setWindowTitle(QStringLiteral("گروه بندي کالا"));
    picker.pConfTreeView(Groups);
    picker.pSetParam(QStringLiteral("CodeGroup"), QStringLiteral("کد گروه"));
    picker.exec();
    if (!picker.vSelected) return;
    pSetGroup(picker.fValue(QStringLiteral("RecNo")).toInt());
}

bool TFrmSpecial_ReportPivot::pSetGroup(int recNo)
{
    // The group stays chosen even when it has no attributes; computing it is then refused.
    vRefGroup = recNo;
    bool counted = false;
    int attributes = 0;
    try {
        for (int kind : fSpecialPivotColumnKinds(recNo)) {
            ++attributes;
            counted = counted || kind == 7;
        }
        Edit_Router->setText(fSpecialPivotGroupPath(recNo));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    for (TColumn *column : vCountColumns)
        column->SetVisible(counted);
    if (attributes == 0) {
        pMsgInfo(QStringLiteral("برای زیرشاخه انتخابی ویژگی (جدید) تعریف نشده است!"));
        return false;
    }
    return true;
}

bool TFrmSpecial_ReportPivot::fGather()
{
    if (vRefGroup > 0) return true;
    pMsgInfo(QStringLiteral("لطفا، گروه کالا را انتخاب نمایید"));
    return false;
}

QString TFrmSpecial_ReportPivot::fRowsSql() const
{
    return fSpecialPivotRowsSql();
}

QVariantList TFrmSpecial_ReportPivot::fRowsValues(bool circuit, bool item, bool key) const
{
    const QVariant none(QMetaType(QMetaType::QString));
    return {vRefGroup,
            vRNCellar,
            Period->fStart(),
            Period->fEnd(),
            circuit,
            circuit && item ? ADO_Summary->value(QStringLiteral("CodeObject")) : none,
            circuit && key ? ADO_Summary->value(QStringLiteral("Specials")) : none};
}
