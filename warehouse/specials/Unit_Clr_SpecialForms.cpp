#include "specials/Unit_Clr_SpecialForms.h"

#include "data/Registry.h"
#include "specials/Unit_Clr_DefaultSpecialValue.h"
#include "specials/Unit_Clr_DefineSerialObject.h"
#include "specials/Unit_Clr_DetailDocumentSpecial.h"
#include "specials/Unit_Clr_NewDefineSpecial.h"
#include "specials/Unit_Clr_NewObjectSpecial.h"
#include "specials/Unit_Clr_ReportInformationObject.h"
#include "specials/Unit_Serial_ReportPivot.h"

void pRegisterSpecialForms()
{
    Registry::pRegisterFormClass<TForm_Clr_NewDefineSpecial>("TForm_Clr_NewDefineSpecial");
    Registry::pRegisterFormClass<TForm_Clr_DefaultSpecialValue>("TForm_Clr_DefaultSpecialValue");
    Registry::pRegisterFormClass<TForm_Clr_NewObjectSpecial>("TForm_Clr_NewObjectSpecial");
    Registry::pRegisterFormClass<TForm_Clr_ReportInformationObject>("TForm_Clr_ReportInformationObject");
    Registry::pRegisterFormClass<TFrmSerial_ReportPivot>("TFrmSerial_ReportPivot");
    Registry::pRegisterFormClass<TForm_Clr_DetailDocumentSpecial>("TForm_Clr_DetailDocumentSpecial");
    Registry::pRegisterFormClass<TForm_Clr_DetailDocumentSpecial_SingleRow1>(
        "TForm_Clr_DetailDocumentSpecial_SingleRow1");
    Registry::pRegisterFormClass<TForm_Clr_DefineSerialObject>("TForm_Clr_DefineSerialObject");
}
