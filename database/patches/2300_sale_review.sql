-- The sales review and its turnover (Sal.SP_SalePerusal, Sal.SP_SaleCircuit, database/objects/sales): the
-- profit-and-loss view's right under the review's menu right, and the index the cost of a sale row is read
-- by (the stock-card rows of its warehouse row). The reports read the documents tables through definer
-- functions that keep to the session's company, its processes, warehouses and amounts right.
SELECT Main.SP_AddRights('[[3100, 3148, "گزارش سود و زیان", 4]]'::jsonb);

-- The stock-card rows of a warehouse row, within its company.
CREATE INDEX IF NOT EXISTS Tbl_Clr_CardexObject_Row ON Tbl_Clr_CardexObject (Company, RefDRecNo);
