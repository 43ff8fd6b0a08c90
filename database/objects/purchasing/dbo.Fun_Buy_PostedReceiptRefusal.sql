-- Why the vouchers of these warehouse documents may neither be issued nor taken back for purchasing's sake:
-- a purchase receipt (1002, 1003) built on a row of one of its purchase invoices is posted, and its voucher
-- credited the interim account by the invoice's. NULL when nothing stands in the way. Asked by the
-- warehouse's posting run and take-back.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_PostedReceiptRefusal(p_company integer, p_heads integer[])
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT 'سندی که برمبنای این سند صادر شده در وضعیت حسابداری است !!!'
     WHERE EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                     JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
                     JOIN Tbl_Clr_DetailDocument b ON b.Company = d.Company AND b.RecNoAdvert = d.DRecNo
                                                  AND b.IndexAdvert = h.IndexDocument AND b.RecNoAdvert > 0
                     JOIN Tbl_Clr_HeadDocument r ON r.Company = b.Company AND r.RecNo = b.RefRecNo
                    WHERE h.Company = p_company AND h.RecNo = ANY (p_heads)
                      AND h.IndexDocument BETWEEN 1167 AND 1169
                      AND r.IndexDocument IN (1002, 1003) AND r.IndexState > 4)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_PostedReceiptRefusal(integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_PostedReceiptRefusal IS
    'Why the vouchers of purchase invoices may not be issued or taken back (a posted receipt built on them), NULL when they may. Called by Clr.SP_BuildPosting, Clr.SP_SendPosting and Clr.SP_TakeBackPosting.';
