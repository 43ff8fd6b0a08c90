#include "Unit_Exr_Module.h"

#include "bank/Unit_Exr_BankVariance.h"
#include "bank/Unit_Exr_Invoice.h"
#include "cheques/Unit_Exr_ChequeLeaves.h"
#include "cheques/Unit_Exr_DefineCheque.h"
#include "cheques/Unit_Exr_Instrument.h"
#include "cheques/Unit_Exr_PitchReceiptCheque.h"
#include "cheques/Unit_Exr_StagnantCheque.h"
#include "core/Unit_DM_Exchequer.h"
#include "core/Unit_Exr_DefineOperation.h"
#include "core/Unit_Exr_DesAccounting.h"
#include "core/Unit_Exr_Documents.h"
#include "core/Unit_Exr_ExchequerCircuit.h"
#include "core/Unit_Exr_ExchequerPerusal.h"
#include "core/Unit_Exr_Main.h"
#include "core/Unit_Exr_RequestFromExchequer.h"
#include "core/Unit_Exr_RequestFromExchequerList.h"
#include "core/Unit_Exr_RequestFromExchequerSteps.h"
#include "core/Unit_Exr_SortDocument.h"
#include "data/Registry.h"
#include "guarantees/Unit_Exr_Guarantees.h"
#include "notes/Unit_Exr_PaidDraft.h"
#include "operations/Unit_Exr_CashOperation.h"
#include "operations/Unit_Exr_CashRequests.h"
#include "operations/Unit_Exr_CommuniqueBank.h"
#include "operations/Unit_Exr_ReceiptOther.h"

namespace {
// The cheque issue and the hand-over of the menu, which pay payment requests from their request lists.
template <ExrInstrumentKind (*Kind)()> ExrInstrumentKind fPayingKind()
{
    ExrInstrumentKind kind = Kind();
    pExrAddChequeRequests(kind);
    return kind;
}
} // namespace

void pRegisterTreasuryModule()
{
    pRegisterExchequerHooks();
    pRegisterExrMainHooks();
    Registry::pRegisterFormClass<TForm_Exr_DefineCheque>("TForm_Exr_DefineCheque");
    Registry::pRegisterFormClass<TForm_Exr_DefineOperation>("TForm_Exr_DefineOperation");
    Registry::pRegisterFormClass<TForm_Exr_DesAccounting>("TForm_Exr_DesAccounting");
    Registry::pRegisterFormClass<TForm_Exr_Documents>("TForm_Exr_Documents");
    Registry::pRegisterFormClass<TForm_Exr_ExchequerPerusal>("TForm_Exr_ExchequerPerusal");
    Registry::pRegisterFormClass<TForm_Exr_RequestFromExchequer>("TForm_Exr_RequestFromExchequer");
    Registry::pRegisterFormClass<TForm_Exr_RequestFromExchequerList>("TForm_Exr_RequestFromExchequerList");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Exr_RequestFromExchequerList.pManageForm"), [](const QVariantList &a) {
            if (auto *form =
                    qobject_cast<TForm_Exr_RequestFromExchequerList *>(a.value(0).value<QObject *>()))
                form->pManageForm(a.value(1).toInt(), a.value(2).toInt());
            return QVariant();
        });
    Registry::pRegisterFormClass<TForm_Exr_RequestFromExchequerSteps>("TForm_Exr_RequestFromExchequerSteps");
    Registry::pRegisterFormClass<TForm_Exr_SortDocument>("TForm_Exr_SortDocument");
    // The instrument steps: one window, laid out for each kind.
    const auto instrument = [](ExrInstrumentKind (*kind)()) {
        return [kind](QWidget *owner) {
            auto *form = new TForm_Exr_Instrument(owner);
            if (!form->pManageForm(kind())) {
                delete form;
                return RegisteredForm{};
            }
            return RegisteredForm{form, form->windowTitle()};
        };
    };
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_ReceiptCheque"), instrument(&fExrReceiptChequeKind));
    // Lower modules open a treasury document they made through this (owner, RecNo, IndexDocument).
    Registry::pRegisterHook(QStringLiteral("TForm_Exr_Main.pShowDocument"), [](const QVariantList &a) {
        auto *owner = a.size() > 2 ? qobject_cast<QWidget *>(a.at(0).value<QObject *>()) : nullptr;
        return QVariant(owner && fExrShowDocument(owner, a.at(1).toInt(), a.at(2).toInt()));
    });
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_TransferCheque"),
                            instrument(&fPayingKind<&fExrTransferChequeKind>));
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_RecoveryCheque"), instrument(&fExrRecoveryChequeKind));
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_ChangeReceiptCheque"),
                            instrument(&fExrChangeReceiptChequeKind));
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_VeerReceiptCheque"),
                            instrument(&fExrVeerReceiptChequeKind));
    Registry::pRegisterFormClass<TForm_Exr_StagnantCheque>("TForm_Exr_StagnantCheque");
    Registry::pRegisterFormClass<TForm_Exr_PitchReceiptCheque>("TForm_Exr_PitchReceiptCheque");
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_PaidCheque"),
                            instrument(&fPayingKind<&fExrPaidChequeKind>));
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_PitchPaidCheque"),
                            instrument(&fExrPitchPaidChequeKind));
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_UsancePaidCheque"),
                            instrument(&fExrUsancePaidChequeKind));
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_ChangePaidCheque"),
                            instrument(&fExrChangePaidChequeKind));
    Registry::pRegisterForm(QStringLiteral("TForm_Exr_VeerPaidCheque"), instrument(&fExrVeerPaidChequeKind));
    for (const auto &[name, mode] :
         {std::pair{"TForm_Exr_InvalidateCheque", TForm_Exr_ChequeLeaves::Mode::Voiding},
          std::pair{"TForm_Exr_ReportCheque", TForm_Exr_ChequeLeaves::Mode::Report},
          std::pair{"TForm_Exr_InvalidateDraft", TForm_Exr_ChequeLeaves::Mode::NoteVoiding}})
        Registry::pRegisterForm(QLatin1String(name), [mode](QWidget *owner) {
            auto *form = new TForm_Exr_ChequeLeaves(mode, owner);
            return RegisteredForm{form, form->windowTitle()};
        });
    pRegisterCashOperation();
    pRegisterCommuniqueBank();
    pRegisterReceiptOther();
    pRegisterBankStatements();
    pRegisterBankVariance();
    pRegisterNotes();
    pRegisterGuarantees();
}
