#pragma once

// The data layer of the tax lists (TaxLists, TaxDomainLists): the tax office's provinces and domains
// (Acc.Tbl_DefineFiscalDomain, a province's own row coded OstanCode * 100000), the taxpayer system's
// provinces and cities (Tbl_TTMS_Base, zone rows) and the person kinds and categories of the constants
// table. Each list is (key, title) in its order; every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>

KeyNames fAccTaxProvinces();
KeyNames fAccTaxDomains(int province);
// The province of a domain; 0 when there is none or it could not be read.
int fAccTaxDomainProvince(int domain);
KeyNames fAccTaxPersonKinds();
KeyNames fAccTaxPersonCategories();
KeyNames fAccTaxSystemProvinces();
KeyNames fAccTaxSystemCities(const QString &province);
