#include "core/Unit_Exr_SortDocument.h"

#include "core/Unit_Exr_Functions.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QToolBar>

namespace {
struct BoxSpec
{
    const char *name;
    const char *caption;
    QList<int> kinds;
};

struct PanelSpec
{
    const char *caption;
    QList<BoxSpec> boxes;
};

// The panels in the order the kinds are renumbered.
const QList<PanelSpec> &panels()
{
    static const QList<PanelSpec> list{
        {"عمليات صندوق",
         {{"CheckBox_ReceiptCash", "دريافت وجه نقد", {201}}, {"CheckBox_PaidCash", "پرداخت وجه نقد", {202}}}},
        {"اعلاميه بانکي", {{"CheckBox_Bank", "اعلاميه بانکي", {200}}}},
        {"عمليات پرداخت چک",
         {{"CheckBox_PaidCheque", "صدور چک", {203}},
          {"CheckBox_UsanceCheque", "سررسيد چکهاي پرداختي", {204}},
          {"CheckBox_ChangePaidCheque", "تبديل چکهاي پرداختي تضميني به عادي", {205}},
          {"CheckBox_VeerPaidCheque", "استرداد چکهاي پرداختي", {206}}}},
        {"عمليات دريافت چک",
         {{"CheckBox_ReceiptCheque", "دريافت چک", {207}},
          {"CheckBox_TransferCheque", "سررسيد و واگذاري چک", {208}},
          {"CheckBox_RecoveryCheque", "وصول و برگشت چک", {209, 210, 211, 212, 213}},
          {"CheckBox_ChangeReceiptCheque", "تبديل چکهاي دريافتي تضميني به عادي", {214}},
          {"CheckBox_VeerReceiptCheque", "استرداد به صاحب چک", {215}}}},
        {"عمليات پرداخت سفته",
         {{"CheckBox_PaidDraft", "صدور سفته", {233}},
          {"CheckBox_UsanceDraft", "سررسيد سفته هاي پرداختي", {234}},
          {"CheckBox_ChangePaidDraft", "تبديل سفته هاي پرداختي تضميني به عادي", {235}},
          {"CheckBox_VeerPaidDraft", "استرداد سفته هاي پرداختي", {236}}}},
        {"عمليات دريافت سفته",
         {{"CheckBox_ReceiptDraft", "دريافت سفته", {237}},
          {"CheckBox_TransferDraft", "سررسيد و واگذاري سفته", {238}},
          {"CheckBox_RecoveryDraft", "وصول و برگشت سفته", {239, 240, 241, 242, 243}},
          {"CheckBox_ChangeReceiptDraft", "تبديل سفته هاي دريافتي تضميني به عادي", {244}},
          {"CheckBox_VeerReceiptDraft", "استرداد به صاحب سفته", {245}}}},
        {"عمليات پرداخت ضمانت نامه",
         {{"CheckBox_PWarranty", "پرداخت ضمانت نامه", {220}},
          {"CheckBox_CPWarranty", "تمديد ضمانت نامه", {221}},
          {"CheckBox_VPWarranty", "استرداد ضمانت نامه پرداختي", {222}}}},
        {"عمليات دريافت ضمانت نامه",
         {{"CheckBox_RWarranty", "دريافت ضمات نامه", {225}},
          {"CheckBox_RRWarranty", "وصول ضمانت نامه", {226}},
          {"CheckBox_CRWarranty", "تمديد ضمانت نامه", {227}},
          {"CheckBox_VRWarranty", "استرداد ضمانت نامه دريافتي", {228}}}},
    };
    return list;
}
} // namespace

TForm_Exr_SortDocument::TForm_Exr_SortDocument(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_SortDocument"));
    setWindowTitle(QStringLiteral("مرتب سازي اسناد"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();

    AclAllSelect = fAddAction("AclAllSelect", QStringLiteral("انتخاب همه اسناد"), [this] {
        for (const KindBox &kind : vBoxes)
            kind.box->setChecked(true);
    });
    AclNoSelect = fAddAction("AclNoSelect", QStringLiteral("خارج کردن از انتخاب"), [this] {
        for (const KindBox &kind : vBoxes)
            kind.box->setChecked(false);
    });
    AclSort = fAddAction("AclSort", QStringLiteral("مرتب سازي"), [this] { AclSortExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclSort, AclAllSelect, AclNoSelect, AclExit});

    auto *grid = new QGridLayout;
    int index = 0;
    for (const PanelSpec &panel : panels()) {
        auto *group = new QGroupBox(QString::fromUtf8(panel.caption), this);
        auto *groupLayout = new QVBoxLayout(group);
        for (const BoxSpec &spec : panel.boxes) {
            auto *box = new QCheckBox(QString::fromUtf8(spec.caption), group);
            box->setObjectName(QLatin1String(spec.name));
            groupLayout->addWidget(box);
            vBoxes << KindBox{box, spec.kinds};
        }
        groupLayout->addStretch();
        grid->addWidget(group, index / 4, index % 4);
        ++index;
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(grid);
}

void TForm_Exr_SortDocument::AclSortExecute()
{
    QList<int> kinds;
    for (const KindBox &kind : vBoxes)
        if (kind.box->isChecked()) kinds << kind.kinds;
    if (kinds.isEmpty()) {
        pMsgError(QStringLiteral("سندی برای مرتب سازی انتخاب نشده است."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        TransactionScope transaction;
        fExrSortDocuments(kinds);
        transaction.commit();
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    pMsgInfo(QStringLiteral("مرتب سازی با موفقیت انجام شد."));
}
