-- The amounts of shop documents are sale amounts, read as the sale documents' are (patch 2040): the totals,
-- prices, factor percents and sums of the documents, the factors' amounts, the settlements' prepayment and
-- profit and the payments' amounts reach a user's role only through the shop's views (Sal.View_Store_Head,
-- Sal.View_Store_Rows, Sal.View_Store_RowFactors, dbo.View_RecieveAndClearing,
-- dbo.View_RecieveAndClearingDetail),
-- which show them with the amounts right (3341). A direct SELECT of such a column is refused for every user.
SELECT Sal.SP_HideAmountColumns('sal.tbl_store_headdocument', '{SumAmount, SumDeduct, SumAdd, SumTot}');
SELECT Sal.SP_HideAmountColumns('sal.tbl_store_detaildocument',
                                '{Rate, APBelong, DPBelong, SumDeductions, SumAdditions, Currency_Rate}');
SELECT Sal.SP_HideAmountColumns('sal.tbl_store_detailbelong', '{Amount, AmountBelong}');
SELECT Sal.SP_HideAmountColumns('dbo.tbl_recieveandclearing', '{Prepayment, ProfitAmount}');
SELECT Sal.SP_HideAmountColumns('dbo.tbl_recieveandclearingdetails', '{Amount}');
