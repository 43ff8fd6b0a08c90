#include "vouchers/Unit_Acc_DefineDocumentSpecies.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "vouchers/Unit_Acc_DefineDocumentSpeciesData.h"
#include "vouchers/Unit_DM_Accountancy.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QToolBar>
#include <utility>

namespace {
// The accounting ledger's species: the data module's list, every species whatever mode the vouchers are in
// (the corrections' species 200 too).
SpeciesBook fAccountingBook()
{
    SpeciesBook book;
    book.List = &DM_Accountancy().ADO_DefineDocumentSpecies;
    book.ReadList = [] {
        const QString mode = std::exchange(Session.VoucherFormMode, QStringLiteral("2"));
        DM_Accountancy().CADO_DefineDocumentSpecies();
        Session.VoucherFormMode = mode;
    };
    return book;
}
} // namespace

TForm_Acc_DefineDocumentSpecies::TForm_Acc_DefineDocumentSpecies(QWidget *parent)
    : TForm_Acc_DefineDocumentSpecies(parent, fAccountingBook())
{
}

TForm_Acc_DefineDocumentSpecies::TForm_Acc_DefineDocumentSpecies(QWidget *parent, SpeciesBook book)
    : TFormBase(parent), vBook(std::move(book))
{
    setObjectName(QStringLiteral("Form_Acc_DefineDocumentSpecies"));
    setWindowTitle(QStringLiteral("معرفي انواع سند"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, vBook.RightNew);
    pSetRight(Verb::Edit, vBook.RightEdit);
    pSetRight(Verb::Delete, vBook.RightDelete);

    MyEdit_NameDocumentSpecies = new TMyEdit(this);
    MyEdit_NameDocumentSpecies->setObjectName(QStringLiteral("MyEdit_NameDocumentSpecies"));
    MyEdit_NameDocumentSpecies->setMaxLength(50);
    MyEdit_NameDocumentSpeciesLatin = new TMyEdit(this);
    MyEdit_NameDocumentSpeciesLatin->setObjectName(QStringLiteral("MyEdit_NameDocumentSpeciesLatin"));
    MyEdit_NameDocumentSpeciesLatin->setMaxLength(50);
    MyEdit_NameDocumentSpeciesLatin->SetEnterLanguage(TLanguage::EN);
    MyEdit_NameDocumentSpeciesLatin->SetExitLanguage(TLanguage::EN);

    pReadList();
    MyDBGrid_ListDocumentSpecies =
        fListGrid(&species(),
                  {{QStringLiteral("RecNo"), QStringLiteral("کد")},
                   {QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند")},
                   {QStringLiteral("NameDocumentSpeciesLatin"), QStringLiteral("نام لاتين نوع سند")}},
                  this);
    MyDBGrid_ListDocumentSpecies->setObjectName(QStringLiteral("MyDBGrid_ListDocumentSpecies"));

    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("نمايش"), [this] {
        if (!fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print))
            pReportPreviewQuery(fReportName(), species());
    });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] {
        if (!fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print))
            pReportDesignQuery(fReportName(), windowTitle(), species());
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclPrinting, AclPrintPreview, AclPrintSetup, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نوع سند :"), MyEdit_NameDocumentSpecies);
    fields->addRow(QStringLiteral("نام لاتين نوع سند :"), MyEdit_NameDocumentSpeciesLatin);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListDocumentSpecies);

    vFields.bindText(MyEdit_NameDocumentSpecies, QStringLiteral("NameDocumentSpecies"));
    vFields.bindText(MyEdit_NameDocumentSpeciesLatin, QStringLiteral("NameDocumentSpeciesLatin"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_ListDocumentSpecies});
    setDataSet(&species());
    for (QAction *action : {AclPrintPreview, AclPrintSetup})
        connect(AclPrinting, &QAction::enabledChanged, action, &QAction::setEnabled);
    AclPrintPreview->setEnabled(AclPrinting->isEnabled());
    AclPrintSetup->setEnabled(AclPrinting->isEnabled());
    resize(560, 480);
}

// The data module's list outlives the window; it must no longer move the closed window's fields.
TForm_Acc_DefineDocumentSpecies::~TForm_Acc_DefineDocumentSpecies()
{
    setDataSet(nullptr);
}

void TForm_Acc_DefineDocumentSpecies::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_ListDocumentSpecies);
}

void TForm_Acc_DefineDocumentSpecies::AclFetchExecute()
{
    vRecNo = species().value(QStringLiteral("RecNo")).toInt();
    TFormBase::AclFetchExecute();
}

void TForm_Acc_DefineDocumentSpecies::AclClearExecute()
{
    vRecNo = 0;
    TFormBase::AclClearExecute();
}

bool TForm_Acc_DefineDocumentSpecies::fRepeatName(const QString &column, const QString &name) const
{
    return fSpeciesNameHeld(vBook.Table, column, name, vNew ? 0 : vRecNo);
}

bool TForm_Acc_DefineDocumentSpecies::fErrorInsert()
{
    const QString name = MyEdit_NameDocumentSpecies->text();
    if (name.trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("نوع سند"));
        fSetFocus(MyEdit_NameDocumentSpecies);
        return true;
    }
    if (fRepeatName(QStringLiteral("NameDocumentSpecies"), name)) {
        pMsgDuplicate(QStringLiteral("نوع سند"));
        fSetFocus(MyEdit_NameDocumentSpecies);
        return true;
    }
    if (Session.ReportLanguage == 2 &&
        fRepeatName(QStringLiteral("NameDocumentSpeciesLatin"), MyEdit_NameDocumentSpeciesLatin->text())) {
        pMsgDuplicate(QStringLiteral("نام لاتین نوع سند"));
        fSetFocus(MyEdit_NameDocumentSpeciesLatin);
        return true;
    }
    return false;
}

void TForm_Acc_DefineDocumentSpecies::pSave()
{
    if (vNew) {
        vRecNo = fSpeciesNextNumber(vBook.NextFunction);
        pSpeciesInsert(vBook.Table, vRecNo, MyEdit_NameDocumentSpecies->text(),
                       MyEdit_NameDocumentSpeciesLatin->text());
    } else {
        pSpeciesUpdate(vBook.Table, vRecNo, MyEdit_NameDocumentSpecies->text(),
                       MyEdit_NameDocumentSpeciesLatin->text());
    }
}

bool TForm_Acc_DefineDocumentSpecies::fInUse()
{
    if (species().value(QStringLiteral("NoDelete")).toInt() == 1) {
        pMsgError(QStringLiteral("نوع سند جزء اسناد سيستمي مي باشد و قابل حذف نمي باشد."));
        return true;
    }
    if (!fSpeciesUsed(vBook.VoucherTable, vRecNo)) return false;
    pMsgNotAllowed(QStringLiteral("حذف"));
    return true;
}

void TForm_Acc_DefineDocumentSpecies::AclDeleteExecute()
{
    if (species().isEmpty()) return;
    vDeletedName = MyEdit_NameDocumentSpecies->text();
    TFormBase::AclDeleteExecute();
}

void TForm_Acc_DefineDocumentSpecies::pDelete()
{
    pSpeciesDelete(vBook.Table, vRecNo);
}

void TForm_Acc_DefineDocumentSpecies::pDone(Verb verb)
{
    const bool deleted = verb == Verb::Delete;
    const TOperation operation = fDoneOperation(verb);
    pControlUsers(this, operation, vRecNo, QString::number(vRecNo),
                  deleted ? vDeletedName : MyEdit_NameDocumentSpecies->text(), QString());
}

QVariantList TForm_Acc_DefineDocumentSpecies::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Acc_DefineDocumentSpecies::pReadList()
{
    vBook.ReadList();
}

QString TForm_Acc_DefineDocumentSpecies::fReportName() const
{
    return Session.ReportLanguage == 2 ? QStringLiteral("Rep_Acc_DefineDocumentSpeciesLatin")
                                       : QStringLiteral("Rep_Acc_DefineDocumentSpecies");
}

void TForm_Acc_DefineDocumentSpecies::AclPrintingExecute()
{
    if (!fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print))
        pReportPrintQuery(fReportName(), species());
}
