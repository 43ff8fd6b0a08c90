#include "items/Unit_Fee_AllBehoof.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_BehoofSettingsData.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QBoxLayout>

namespace {
// The flags the grid ticks, after the item's read-only columns.
const QList<QPair<QString, QString>> Flags{{QStringLiteral("ON_OFF"), QStringLiteral("فعال")},
                                           {QStringLiteral("Sumable"), QStringLiteral("تاثیر در مزایا")},
                                           {QStringLiteral("Subable"), QStringLiteral("تاثیر درکسورات")},
                                           {QStringLiteral("SelectAccount"), QStringLiteral("سند حسابدرای")},
                                           {QStringLiteral("Timeshit"), QStringLiteral("تاثیر در تایم شیت")},
                                           {QStringLiteral("FixCostProject"), QStringLiteral("مزایای مستمر")},
                                           {QStringLiteral("FishView"), QStringLiteral("نمایش درفیش")},
                                           {QStringLiteral("Insurancable"), QStringLiteral("بیمه پذیر")},
                                           {QStringLiteral("Taxable"), QStringLiteral("مالیات پذیر")},
                                           {QStringLiteral("NotCash"), QStringLiteral("مزایای غیر نقدی")},
                                           {QStringLiteral("Depository"), QStringLiteral("صندوق")},
                                           {QStringLiteral("DayCounter"), QStringLiteral("روز شمار")}};
} // namespace

TForm_Fee_AllBehoof::TForm_Fee_AllBehoof(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_AllBehoof"));
    setWindowTitle(QStringLiteral("تنظیمات عوامل"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Behoof = new DataSet(this);
    QList<QPair<QString, QString>> columns{{QStringLiteral("BehoofCode"), QStringLiteral("کدعامل")},
                                           {QStringLiteral("FarsiBehoof"), QStringLiteral("نام عامل")},
                                           {QStringLiteral("AgentType"), QStringLiteral("گروه عامل")},
                                           {QStringLiteral("BehoofType"), QStringLiteral("نوع عامل")},
                                           {QStringLiteral("INType"), QStringLiteral("نوع ورودی")}};
    MyDBGrid1 = fListGrid(ADO_Behoof, columns + Flags, this);
    MyDBGrid1->setObjectName(QStringLiteral("MyDBGrid1"));
    MyDBGrid1->SetOptions((MyDBGrid1->Options() & ~TDBGridOptions(dgRowSelect)) | dgEditing);
    MyDBGrid1->SetReadOnly(false);
    for (int i = 0; i < MyDBGrid1->Columns().Count(); ++i) {
        const bool flag = i >= columns.size();
        MyDBGrid1->Columns().Items(i)->SetReadOnly(!flag);
        MyDBGrid1->Columns().Items(i)->SetUseCheckBox(flag);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MyDBGrid1);
    ADO_Behoof->setCachedUpdates(true);
    connect(ADO_Behoof, &DataSet::currentChanged, this, [this] {
        if (!vReading) pWriteLeftRow();
    });
    resize(1200, 560);
}

void TForm_Fee_AllBehoof::Execute(int CodeInsurance, int EmployeeCode, int Company, const QString &CCaption)
{
    setWindowTitle(QStringLiteral("تنظیمات عوامل ") + CCaption);
    // Each settings row is written back by its key; the server asks the properties' right and keeps the
    // row's history.
    vRow = -1;
    vVersions.clear();
    pOpenFeeAllBehoofRows(*ADO_Behoof, Company, EmployeeCode, CodeInsurance);
    pWriteLeftRow();
}

bool TForm_Fee_AllBehoof::pWriteLeftRow()
{
    const auto flags = [this](int row) {
        QVariantList values;
        for (const auto &flag : Flags)
            values << ADO_Behoof->valueAt(row, flag.first).toInt();
        return values;
    };
    bool written = true;
    if (vRow >= 0 && vRow < ADO_Behoof->recordCount() && flags(vRow) != vValues) {
        const auto key = [this](const char *field) {
            return ADO_Behoof->valueAt(vRow, QLatin1String(field));
        };
        try {
            QStringList columns;
            for (const auto &flag : Flags)
                columns << flag.first;
            const int item = key("BehoofCode").toInt();
            // The item's version as last read or saved here: another of its dated rows may have moved it.
            const QVariant version = vVersions.contains(item)
                                         ? vVersions.value(item)
                                         : ADO_Behoof->valueAt(vRow, RecordVersionColumn);
            const BehoofPair pair{.employee = key("EmployeeCode").toInt(),
                                  .insurance = key("CodeInsurance").toInt()};
            vVersions.insert(item,
                             fFeeSaveBehoofFlags(item, pair, key("FromDate"), columns, flags(vRow), version));
        } catch (const SqlError &e) {
            written = false;
            fRefusedReadAgain(e);
            // What is stored is shown again, with its versions.
            const int current = ADO_Behoof->recNo();
            vReading = true;
            vVersions.clear();
            ADO_Behoof->close();
            ADO_Behoof->open();
            vReading = false;
            if (current > 0) ADO_Behoof->setRecNo(std::min(current, ADO_Behoof->recordCount()));
        }
    }
    vRow = ADO_Behoof->recNo() - 1;
    vValues = vRow >= 0 ? flags(vRow) : QVariantList();
    return written;
}

void TForm_Fee_AllBehoof::done(int result)
{
    if (ADO_Behoof->isOpen()) {
        ADO_Behoof->checkBrowseMode();
        pWriteLeftRow();
    }
    QDialog::done(result);
}
