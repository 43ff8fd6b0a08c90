#include "guarantees/Unit_Exr_Guarantees.h"

#include "data/Registry.h"
#include "guarantees/Unit_Exr_PitchWarranty.h"
#include "guarantees/Unit_Exr_Warranty.h"
#include "guarantees/Unit_Exr_WarrantyKind.h"

void pRegisterGuarantees()
{
    Registry::pRegisterFormClass<TForm_Exr_WarrantyKind>("TForm_Exr_WarrantyKind");
    // One window, laid out for each operation on a letter.
    for (const auto &[name, document] :
         {std::pair{"TForm_Exr_PaidWarranty", 220}, std::pair{"TForm_Exr_ChangePaidWarranty", 221},
          std::pair{"TForm_Exr_VeerPaidWarranty", 222}, std::pair{"TForm_Exr_UsancePaidWarranty", 229},
          std::pair{"TForm_Exr_ReceiptWarranty", 225}, std::pair{"TForm_Exr_RecoveryWarranty", 226},
          std::pair{"TForm_Exr_ChangeReceiptWarranty", 227}, std::pair{"TForm_Exr_VeerReceiptWarranty", 228}})
        Registry::pRegisterForm(QLatin1String(name), [document = document](QWidget *owner) {
            auto *form = new TForm_Exr_Warranty(owner);
            if (!form->pManageForm(fExrWarrantyKind(document))) {
                delete form;
                return RegisteredForm{};
            }
            return RegisteredForm{form, form->windowTitle()};
        });
    // The opening letters: kinds of the opening-balance window.
    for (const auto &[name, kind] :
         {std::pair{"TForm_Exr_PitchPaidWarranty", &fExrPitchPaidWarrantyKind},
          std::pair{"TForm_Exr_PitchReceiptWarranty", &fExrPitchReceiptWarrantyKind}})
        Registry::pRegisterForm(QLatin1String(name), [kind](QWidget *owner) {
            auto *form = new TForm_Exr_Opening(kind(), owner);
            return RegisteredForm{form, form->windowTitle()};
        });
}
