#include "reports/Unit_Bud_ReportDynamic.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The fields the server groups by, with their titles; the first two ticked when the window opens.
const std::pair<const char *, const char *> Fields[] = {{"CodeMoein", "کد معین"},
                                                        {"NameMoein", "عنوان معین"},
                                                        {"CodeGroup", "کد گروه"},
                                                        {"NameGroup", "عنوان گروه"},
                                                        {"CodeTotal", "کد کل"},
                                                        {"NameTotal", "عنوان کل"},
                                                        {"CodeCostCenter", "کد مرکز مسئولیت"},
                                                        {"NameCostCenter", "عنوان مرکز مسئولیت"},
                                                        {"CodeProject", "کد فعالیت"},
                                                        {"NameProject", "عنوان فعالیت"},
                                                        {"CodeArm", "کد شعبه"},
                                                        {"NameArm", "عنوان شعبه"},
                                                        {"Name", "دوره"},
                                                        {"NameDocumentSpecies", "نوع سند"}};
} // namespace

TForm_Bud_ReportDynamic::TForm_Bud_ReportDynamic(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Bud_ReportDynamic"));
    setWindowTitle(QStringLiteral("گزارشات مقداری ریالی بودجه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    QAction *run = fAddAction("AclRun", QStringLiteral("اجرای گزارش"), [this] { pRun(); });
    QAction *export_ = fAddAction("AclExport", QStringLiteral("ارسال به اکسل"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        TForm_Main_ExportTo form(this);
        form.AddFieldToLisBox(&ADO_Report, MyDBGrid_Report, windowTitle(), QStringLiteral("مرور حسابها"));
        fShowFormModal(form);
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({run, export_, AclExit});
    auto *fields = new QGroupBox(QStringLiteral("فیلدهای گزارش"), this);
    CheckListBox_Fields = new QListWidget(fields);
    CheckListBox_Fields->setObjectName(QStringLiteral("CheckListBox_Fields"));
    for (const auto &[name, title] : Fields) {
        auto *item = new QListWidgetItem(QString::fromUtf8(title), CheckListBox_Fields);
        item->setData(Qt::UserRole, QLatin1String(name));
        item->setCheckState(CheckListBox_Fields->count() <= 2 ? Qt::Checked : Qt::Unchecked);
    }
    (new QVBoxLayout(fields))->addWidget(CheckListBox_Fields);
    fields->setMaximumWidth(220);
    MyDBGrid_Report = fListGrid(&ADO_Report, {}, this);
    MyDBGrid_Report->setObjectName(QStringLiteral("MyDBGrid_Report"));
    auto *body = new QHBoxLayout;
    body->addWidget(fields);
    body->addWidget(MyDBGrid_Report, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);
    resize(1150, 600);
}

bool TForm_Bud_ReportDynamic::pRun()
{
    ADO_Report.close();
    MyDBGrid_Report->Columns().Clear();
    QStringList chosen;
    QList<QPair<QString, QString>> columns;
    QString sql = QStringLiteral("SELECT ");
    QVariantList values;
    for (int i = 0; i < CheckListBox_Fields->count(); ++i) {
        const QListWidgetItem *item = CheckListBox_Fields->item(i);
        if (item->checkState() != Qt::Checked) continue;
        // Aliases are numbered and the field names bound: nothing of the list reaches the statement's text.
        sql += QStringLiteral("Fields ->> ? AS F%1, ").arg(chosen.size() + 1);
        values << item->data(Qt::UserRole);
        chosen << item->data(Qt::UserRole).toString();
        columns.append({QStringLiteral("F%1").arg(chosen.size()), item->text()});
    }
    if (chosen.isEmpty()) {
        pMsgSelect(QStringLiteral("فیلد گزارش"));
        return false;
    }
    QSqlQuery years =
        fOpenQuery(QStringLiteral("SELECT FiscalYear FROM Tbl_Main_DefineFiscalYear WHERE Company = ? "
                                  "ORDER BY StartFiscalYear"),
                   {Session.CompanyCode});
    int year = 0;
    QStringList sums;
    while (years.next()) {
        ++year;
        const QString name = years.value(0).toString();
        const QString filter = QStringLiteral(" FILTER (WHERE FiscalYear = ?)");
        sums << QStringLiteral("sum(ApprovedDebtor - ApprovedCreditor)%1 AS Y%2_Approved")
                    .arg(filter)
                    .arg(year)
             << QStringLiteral("sum(AmendatoryDebtor - AmendatoryCreditor)%1 AS Y%2_Amendatory")
                    .arg(filter)
                    .arg(year)
             << QStringLiteral("sum(ActualDebtor - ActualCreditor)%1 AS Y%2_Actual").arg(filter).arg(year)
             << QStringLiteral(
                    "round(100 * sum(ActualDebtor - ActualCreditor)%1 / nullif(sum(ApprovedDebtor - "
                    "ApprovedCreditor)%1, 0), 2) AS Y%2_Percent")
                    .arg(filter)
                    .arg(year);
        values << name << name << name << name << name;
        columns.append({QStringLiteral("Y%1_Approved").arg(year), name + QStringLiteral(" مصوب")});
        columns.append({QStringLiteral("Y%1_Amendatory").arg(year), name + QStringLiteral(" اصلاحیه")});
        columns.append({QStringLiteral("Y%1_Actual").arg(year), name + QStringLiteral(" عملکرد")});
        columns.append({QStringLiteral("Y%1_Percent").arg(year), name + QStringLiteral(" درصد")});
    }
    sql += sums.isEmpty() ? QStringLiteral("NULL AS Y") : sums.join(QStringLiteral(", "));
    QStringList fieldArray;
    for (const QString &field : chosen)
        fieldArray << field;
    values << Session.CompanyCode << QString(QStringLiteral("{") + fieldArray.join(u',') + u'}');
    QStringList groups;
    for (int i = 1; i <= chosen.size(); ++i)
        groups << QString::number(i);
    sql += QStringLiteral(" FROM dbo.SP_Bud_CompareReport(?, ?::text[], '[]') GROUP BY ") +
           groups.join(u',') + QStringLiteral(" ORDER BY ") + groups.join(u',');
    for (const auto &[field, caption] : columns) {
        TColumn *column = MyDBGrid_Report->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(caption);
    }
    try {
        ADO_Report.setSql(sql, values);
        ADO_Report.setFetchMode(DataSet::FetchMode::Whole);
        ADO_Report.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return true;
}
