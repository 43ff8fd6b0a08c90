-- The creditor account of a service purchase row comes with a free text kept beside it; the documents' totals
-- are read through the document functions.
ALTER TABLE dbo.Tbl_Buy_DetailDocument ADD COLUMN IF NOT EXISTS AccDes varchar(150);

-- A service purchase document's total is made of its price rows, which only a user with right 1063 reads:
-- users' roles do not select it directly; the document functions show it to such a user.
SELECT Sal.SP_HideAmountColumns('dbo.tbl_buy_headdocument', '{SumPrice}');
