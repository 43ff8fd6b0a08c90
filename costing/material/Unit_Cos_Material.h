#pragma once

// Registers the windows of the materials' cost and its hand-over to the warehouse: the material cost of
// products, the finished cost to store prices, the material turnover with the opening work in process,
// and the detailed cost-of-goods report.
void pRegisterCostingMaterial();
