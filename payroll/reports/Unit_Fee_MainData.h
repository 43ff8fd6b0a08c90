#pragma once

// The data layer of the payroll's print hub and log-in defaults (Unit_Fee_Main). Each call throws SqlError.

// The company's length of a personnel code (FeeLenPersonel), 6 when it sets none.
int fFeePersonelCodeLength();
