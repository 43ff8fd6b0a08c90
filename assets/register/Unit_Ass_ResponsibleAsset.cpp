#include "register/Unit_Ass_ResponsibleAsset.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "register/Unit_Ass_Controls.h"
#include "register/Unit_Ass_PlaceAssetData.h"
#include "register/Unit_Ass_RegisterData.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QToolBar>
#include <QToolButton>

namespace {
const QString EmptyDate = QStringLiteral("    /  /  ");

bool fEmptyDate(const QString &text)
{
    return QString(text).remove(u'/').trimmed().isEmpty();
}
} // namespace

TForm_Ass_ResponsibleAsset::TForm_Ass_ResponsibleAsset(QWidget *parent)
    : TForm_Clr_List({"Form_Ass_ResponsibleAsset", QStringLiteral("جمعدار اموال"),
                      QStringLiteral("Tbl_Ass_ResponsibleAsset"), RightNewCustodian, RightEditCustodian,
                      RightDeleteCustodian, QString(), false},
                     parent)
{
    MyEdit_NameFormal = new TMyEdit(this);
    MyEdit_NameFormal->setReadOnly(true);
    Button_SelectFormal = fPickButton(AclSelectFormal, "AclSelectFormal", QStringLiteral("لیست اشخاص"),
                                      [this] { AclSelectFormalExecute(); });
    auto *person = new QHBoxLayout;
    person->addWidget(MyEdit_NameFormal, 1);
    person->addWidget(Button_SelectFormal);
    MyEdit_StartDate = fAssDateEdit(this);
    MyEdit_EndDate = fAssDateEdit(this);
    vFieldsLayout->addRow(QStringLiteral("نام پرسنل :"), person);
    vFieldsLayout->addRow(QStringLiteral("تاريخ انتصاب :"), MyEdit_StartDate);
    vFieldsLayout->addRow(QStringLiteral("تاريخ عزل :"), MyEdit_EndDate);
    vToolBar->addAction(AclExit);
    const SqlStatement list = fAssCustodianList(0);
    pOpenList(list.sql, list.values);
    pAddGrid({{QStringLiteral("CodeFormal"), QStringLiteral("کد پرسنل")},
              {QStringLiteral("NameFormal"), QStringLiteral("نام پرسنل")},
              {QStringLiteral("StartDate"), QStringLiteral("تاريخ شروع")},
              {QStringLiteral("ShownEndDate"), QStringLiteral("تاريخ پايان")}});
    addEditControls({MyEdit_StartDate, MyEdit_EndDate, Button_SelectFormal});
    resize(640, 460);
}

void TForm_Ass_ResponsibleAsset::pManagerForm(int link, const QString &costCenterName)
{
    vLink = link;
    setWindowTitle(QStringLiteral("جمعدار اموال (") + costCenterName + u')');
    const SqlStatement list = fAssCustodianList(link);
    pOpenList(list.sql, list.values);
    AclSearchExecute();
}

void TForm_Ass_ResponsibleAsset::AclClearExecute()
{
    TForm_Clr_List::AclClearExecute();
    vFormal = 0;
    MyEdit_NameFormal->clear();
    MyEdit_StartDate->clear();
    MyEdit_EndDate->clear();
}

void TForm_Ass_ResponsibleAsset::AclFetchExecute()
{
    TForm_Clr_List::AclFetchExecute();
    vFormal = ADO_List->value(QStringLiteral("RNFormal")).toInt();
    MyEdit_NameFormal->setText(ADO_List->asString(QStringLiteral("NameFormal")));
    MyEdit_StartDate->setText(ADO_List->asString(QStringLiteral("StartDate")));
    MyEdit_EndDate->setText(ADO_List->asString(QStringLiteral("EndDate")));
}

QString TForm_Ass_ResponsibleAsset::fErrorChange() const
{
    if (ADO_List->isEmpty()) return {};
    const int recNo = fRecNo();
    const QString name = ADO_List->asString(QStringLiteral("NameFormal"));
    if (fAssCustodianOpenElsewhere(vLink, vFormal, recNo))
        return QStringLiteral("برای \"") + name + QStringLiteral("\" رکورد دیگری فعال شده است.");
    if (fAssCustodianUsed(vLink, vFormal))
        return QStringLiteral("از \"") + name + QStringLiteral("\" به عنوان جمعدار استفاده شده است.");
    return {};
}

void TForm_Ass_ResponsibleAsset::AclEditExecute()
{
    const bool held = !fErrorChange().isEmpty();
    TForm_Clr_List::AclEditExecute();
    if (!fEditing()) return;
    // A held appointment takes only its dismissal date.
    MyEdit_StartDate->setReadOnly(held);
    Button_SelectFormal->setEnabled(!held);
    if (held) fSetFocus(MyEdit_EndDate);
}

bool TForm_Ass_ResponsibleAsset::fInUse()
{
    const QString held = fErrorChange();
    if (held.isEmpty()) return false;
    pMsgError(held);
    return true;
}

void TForm_Ass_ResponsibleAsset::AclSelectFormalExecute()
{
    TForm_MultiList list(this);
    const SqlStatement free = fAssFreeCustodiansCondition(vLink, vNew ? 0 : fRecNo());
    if (!fPickRow(list, [&] {
            list.pPopupForm(QStringLiteral("Acc_DefinePersona"), AssPersonaAddRight);
            list.pSetEmptyReason(QStringLiteral("شخصی نیست که جمعدار این مرکز مسئولیت نباشد: ") +
                                 TForm_MultiList::fWhereMade(QStringLiteral("«سرفصل حسابها» → «تفضيلي»"),
                                                             AssPersonaAddRight));
            list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست اشخاص"),
                          QStringLiteral("NameFormal"), QStringLiteral("عنوان"), QStringLiteral("CodeFormal"),
                          QStringLiteral("کد"), free.sql, free.values, false);
        }))
        return;
    vFormal = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    MyEdit_NameFormal->setText(list.ADO_MultiList->asString(QStringLiteral("NameFormal")));
}

bool TForm_Ass_ResponsibleAsset::fErrorInsert()
{
    const QString start = MyEdit_StartDate->text();
    const QString end = MyEdit_EndDate->text();
    QWidget *focus = MyEdit_NameFormal;
    if (vFormal == 0) {
        pMsgEnter(QStringLiteral("نام پرسنل"));
    } else if (focus = MyEdit_StartDate; !fValidSolarDate(start)) {
        pMsgInvalid(QStringLiteral("تاریخ شروع"));
    } else if (focus = MyEdit_EndDate; !fEmptyDate(end) && !fValidSolarDate(end)) {
        pMsgInvalid(QStringLiteral("تاریخ پایان"));
    } else if (!fEmptyDate(end) && end < start) {
        pMsgError(QStringLiteral("تاریخ عزل نمی تواند کوچکتر از تاریخ انتصاب باشد."));
    } else {
        const auto [from, to] =
            fAssCustodianOverlap(vLink, vFormal, vNew ? 0 : fRecNo(), start,
                                 fEmptyDate(end) ? QStringLiteral("9999/99/99") : end, EmptyDate);
        if (from.isEmpty()) return false;
        pMsgError(QStringLiteral("تاریخ انتصاب یا عزل در بازه \"") + from + QStringLiteral("\" تا \"") + to +
                  QStringLiteral("\" قرار دارد."));
        focus = MyEdit_StartDate;
    }
    fSetFocus(focus);
    return true;
}

void TForm_Ass_ResponsibleAsset::pSave()
{
    if (vNew) {
        ADO_List->append();
        pNewRow(*ADO_List);
    } else {
        ADO_List->edit();
    }
    const QString end = MyEdit_EndDate->text();
    ADO_List->setValue(QStringLiteral("RNPlaceCost"), vLink);
    ADO_List->setValue(QStringLiteral("RNFormal"), vFormal);
    ADO_List->setValue(QStringLiteral("StartDate"), MyEdit_StartDate->text());
    ADO_List->setValue(QStringLiteral("EndDate"),
                       fEmptyDate(end) ? QVariant(QMetaType::fromType<QString>()) : QVariant(end));
    ADO_List->post();
}
