// The account review's special filter («فيلتر خاص»): its dialog over the year's vouchers, issuers, kinds,
// each level's codes, the follow-up date and number, the voucher's date and description, and a level's
// codes picked from its list.

#include "ledger/Unit_Acc_AccountPerusal.h"

#include "controls/MyEdit.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MultiList.h"
#include "ledger/Unit_Acc_AccountPerusalShared.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>

using namespace AccountPerusalShared;

bool fPickFilterCodes(QWidget *owner, TMyEdit *box, const QString &list)
{
    struct Source
    {
        QString table;
        const char *title, *code, *name;
    };
    static const QMap<QString, Source> sources{
        {"Issuer", {fAccFilterUsersSource(), "لیست کاربران", "UserID", "UserName"}},
        {"Species", {"Tbl_Acc_DefineDocumentSpecies", "لیست انواع سند", "RecNo", "NameDocumentSpecies"}},
        {"Arm", {"Tbl_Main_DefineArm", "لیست شعب", "RecNo", "NameArm"}},
        {"Group", {"Tbl_Acc_DefineGroup", "لیست گروه ها", "CodeGroup", "NameGroup"}},
        {"Total", {"Tbl_Acc_DefineTotal", "لیست حسابهای کل", "CodeTotal", "NameTotal"}},
        {"Moein", {"Tbl_Acc_DefineMoein", "ليست حسابهاي معین", "CodeMoein", "NameMoein"}},
        {"Formal", {"View_Acc_ListFormal", "لیست تفضیلی ها", "CodeFormal", "NameFormal"}},
        {"CostCenter",
         {"Tbl_Acc_DefineCostCenter", "لیست مراکز مسئولیت", "CodeCostCenter", "NameCostCenter"}},
        {"Project", {"Tbl_Acc_DefineProject", "لیست فعالیت ها", "CodeProject", "NameProject"}}};
    if (!sources.contains(list)) return false;
    const Source &s = sources[list];
    TForm_MultiList picker(owner);
    picker.FormInit(s.table, QString::fromUtf8(s.title), QLatin1String(s.code), QStringLiteral("کد"),
                    QLatin1String(s.name), QStringLiteral("عنوان"), QString(), true);
    if (picker.exec() != QDialog::Accepted) return false;
    QStringList codes;
    for (const QString &c : box->text().split(u',', Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty()) codes << c.trimmed();
    const int before = int(codes.size());
    for (int recNo : picker.fChosenRecNos()) {
        picker.ADO_MultiList->setRecNo(recNo);
        const QString code = picker.ADO_MultiList->value(QLatin1String(s.code)).toString().trimmed();
        if (!code.isEmpty() && !codes.contains(code)) codes << code;
    }
    if (codes.size() == before) return false;
    box->setText(codes.join(u','));
    return true;
}

bool fSpecialFilterDialog(QWidget *owner, PerusalSpecialFilter &filter, const QString &startDate,
                          const QString &endDate)
{
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("Form_Main_Filter"));
    dialog.setWindowTitle(QStringLiteral("فيلتر خاص"));
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.resize(635, 640);
    auto *form = new QFormLayout(&dialog);
    const PerusalSpecialFilter &f = filter;
    // The vouchers of the fiscal year dated within the period, temporary, checked or final.
    auto *vouchers = new QTreeWidget(&dialog);
    vouchers->setObjectName(QStringLiteral("TreeWidget_Vouchers"));
    vouchers->setHeaderLabels({QStringLiteral("شماره عطف"), QStringLiteral("سال مالی"),
                               QStringLiteral("شماره سند"), QStringLiteral("تاریخ سند")});
    vouchers->setRootIsDecorated(false);
    for (int c = 0; c < 4; ++c)
        vouchers->setColumnWidth(c, 80);
    for (const PerusalVoucher &v : fAccFilterVouchers(f.headTable, f.companies, startDate, endDate)) {
        auto *item =
            new QTreeWidgetItem(vouchers, {v.advertText, v.fiscalYear, v.documentNo, v.documentDate});
        item->setData(0, Qt::UserRole, v.advert);
        item->setCheckState(0, f.adverts.contains(v.advert) ? Qt::Checked : Qt::Unchecked);
    }
    form->addRow(QStringLiteral("لیست اسناد"), vouchers);
    // A list's codes are typed, or picked from the list with the button beside them.
    auto edit = [&](const char *name, const QString &caption, const QString &text, bool date,
                    const QString &list = {}) {
        auto *e = new TMyEdit(&dialog);
        e->setObjectName(QLatin1String(name));
        if (date) e->SetEditMode(edShamsiDate);
        e->setText(text);
        if (list.isEmpty()) {
            form->addRow(caption, e);
            return e;
        }
        auto *row = new QHBoxLayout;
        row->addWidget(e, 1);
        auto *pick = new QToolButton(&dialog);
        pick->setObjectName(QStringLiteral("ToolButton_Pick") + list);
        pick->setText(QStringLiteral("..."));
        pick->setToolTip(QStringLiteral("انتخاب از لیست"));
        QObject::connect(pick, &QToolButton::clicked, &dialog,
                         [&dialog, e, list] { fPickFilterCodes(&dialog, e, list); });
        row->addWidget(pick);
        form->addRow(caption, row);
        return e;
    };
    const auto numbers = [](const QList<int> &values) {
        QStringList texts;
        for (int v : values)
            texts << QString::number(v);
        return texts.join(u',');
    };
    TMyEdit *issuers = edit("MyEdit_CodesIssuer", QStringLiteral("صادر کننده (کدها)"), numbers(f.issuers),
                            false, QStringLiteral("Issuer"));
    TMyEdit *species = edit("MyEdit_CodesSpecies", QStringLiteral("نوع سند (کدها)"), numbers(f.species),
                            false, QStringLiteral("Species"));
    // Branches only where the company has them.
    QList<QPair<QString, QString>> levels;
    if (fAccArmCount() != u"0") levels << qMakePair(QStringLiteral("Arm"), QStringLiteral("شعبه"));
    levels << QList<QPair<QString, QString>>{{"Group", "گروه"},
                                             {"Total", "کل"},
                                             {"Moein", "معین"},
                                             {"Formal", "تفضیلی"},
                                             {"CostCenter", "مرکز مسئولیت"},
                                             {"Project", "فعالیت"}};
    QList<QPair<QString, TMyEdit *>> codes;
    for (const auto &[level, caption] : std::as_const(levels))
        codes << qMakePair(level, edit(qPrintable(QStringLiteral("MyEdit_Codes") + level),
                                       caption + QStringLiteral(" (کدها)"),
                                       f.codes.value(level).join(QStringLiteral(",")), false, level));
    TMyEdit *dateDetection =
        edit("MyEdit_DateDetection", QStringLiteral("تاریخ پیگیری"), f.dateDetection, true);
    TMyEdit *noDetection = edit("MyEdit_NoDetection", QStringLiteral("شماره پیگیری"), f.noDetection, false);
    TMyEdit *documentDate = edit("MyEdit_DocumentDate", QStringLiteral("تاریخ سند"), f.documentDate, true);
    TMyEdit *des = edit("MyEdit_Des", QStringLiteral("شرح سند"), f.des, false);
    form->addRow(fConfirmButtons(dialog));
    if (fShowFormModal(dialog) != QDialog::Accepted) return false;

    // A date box shows its mask when empty.
    auto typed = [](const TMyEdit *e) {
        const QString t = e->text().trimmed();
        return t.contains(QRegularExpression(QStringLiteral("\\d"))) ? t : QString();
    };
    PerusalSpecialFilter chosen;
    chosen.headTable = f.headTable;
    chosen.companies = f.companies;
    chosen.chart = f.chart;
    for (int i = 0; i < vouchers->topLevelItemCount(); ++i)
        if (vouchers->topLevelItem(i)->checkState(0) == Qt::Checked)
            chosen.adverts << vouchers->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    chosen.issuers = fNumbers(issuers->text());
    chosen.species = fNumbers(species->text());
    chosen.dateDetection = typed(dateDetection);
    chosen.noDetection = noDetection->text().trimmed();
    chosen.documentDate = typed(documentDate);
    chosen.des = des->text().trimmed();
    for (const auto &[level, box] : std::as_const(codes)) {
        QStringList list;
        for (const QString &c : box->text().split(u',', Qt::SkipEmptyParts))
            if (!c.trimmed().isEmpty()) list << c.trimmed();
        if (!list.isEmpty()) chosen.codes.insert(level, list);
    }
    const bool changed = chosen.adverts != f.adverts || chosen.issuers != f.issuers ||
                         chosen.species != f.species || chosen.dateDetection != f.dateDetection ||
                         chosen.noDetection != f.noDetection || chosen.documentDate != f.documentDate ||
                         chosen.des != f.des || chosen.codes != f.codes;
    if (changed) filter = chosen;
    return changed;
}

void TForm_Acc_AccountPerusal::AclFilterExecute()
{
    if (fSpecialFilterDialog(this, vSpecialFilter, MyEdit_StartDate->text(), MyEdit_EndDate->text()))
        pSPPerusal();
}
