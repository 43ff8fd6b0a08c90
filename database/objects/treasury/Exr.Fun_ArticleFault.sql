-- Why a treasury document's stored articles are not complete, for the first article in order that is not
-- (empty when all are): an account, and the cost centre, project and detail account its kinds ask for.
CREATE OR REPLACE FUNCTION Exr.Fun_ArticleFault(p_company integer, p_recno integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce((
        SELECT f.Fault
          FROM Tbl_Exr_DetailAccounting a
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = a.Company AND m.RecNo = a.RNMoein
         CROSS JOIN LATERAL (
               SELECT CASE WHEN m.RecNo IS NULL THEN 'کد معین مربوط به عملیات مشخص نشده (در «کدهاي عملياتي»)'
                           WHEN m.Formal LIKE '%{4}%' AND a.RNCostcenter IS NULL THEN 'مرکز مسئولیت وارد نشده'
                           WHEN m.Formal LIKE '%{5}%' AND a.RNProject IS NULL THEN 'پروزه وارد نشده'
                           WHEN m.Formal ~ '\{(1|2|3|6|7|9|10|11|12|13)\}'
                                AND coalesce(a.RNOther, a.RNPersona, a.RNCompany, a.RNCredibility, a.RNAccountBank,
                                             a.RNCellar, a.RNAsset, a.RNCash, a.RNSaleGroupObject,
                                             a.RNSaleGroupCustomer) IS NULL THEN 'تفصیلی وارد نشده'
                      END AS Fault) f
         WHERE a.Company = p_company AND a.RefRecNo = p_recno AND f.Fault IS NOT NULL
         ORDER BY a.Row
         LIMIT 1), '')
$$;

COMMENT ON FUNCTION Exr.Fun_ArticleFault IS
    'The first fault of a treasury document''s articles, or empty. Called by Exr.SP_AutoSendAccountingDocuments and Exr.SP_SaveAccounting.';
