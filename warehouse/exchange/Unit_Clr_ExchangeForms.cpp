#include "exchange/Unit_Clr_ExchangeForms.h"

#include "chart/Unit_Acc_ExchangeForms.h"
#include "data/Registry.h"
#include "exchange/Unit_Clr_DocumentExchangeForms.h"
#include "exchange/Unit_Clr_MasterExchange.h"
#include "exchange/Unit_Clr_TransferData.h"

void pRegisterClrExchangeForms()
{
    Registry::pRegisterFormClass<TForm_Clr_TransferData>("TForm_Clr_TransferData");
    pRegisterExchangeForms(fClrExchangeKinds());
    pRegisterDocumentExchangeForms();
}
