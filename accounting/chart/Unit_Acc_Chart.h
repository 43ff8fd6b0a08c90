#pragma once

// Offers the windows of the chart of accounts (groups, general and subsidiary accounts, detail accounts
// and their kinds) to the other modules, under their class names.
void pRegisterChartForms();
