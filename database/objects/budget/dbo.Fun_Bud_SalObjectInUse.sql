-- Why a sales forecast row may be neither changed nor deleted, or null: a production forecast of its item
-- (any period or centre) keeps a closing stock on a day, or one of its days is booked into a budget voucher.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_SalObjectInUse(p_company integer, p_recno integer)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT CASE
        WHEN EXISTS (SELECT 1 FROM dbo.Tbl_Bud_SalObject s
                       JOIN dbo.Tbl_Bud_ProObject p ON p.Company = s.Company AND p.RNObject = s.RNObject
                       JOIN dbo.Tbl_Bud_ProObjectDetail d ON d.Company = p.Company AND d.RNProObject = p.RecNo
                      WHERE s.Company = p_company AND s.RecNo = p_recno AND s.KindOfService = 1
                        AND d.PeriodEnd > 0)
            THEN 'از رکورد انتخابی در "فرم پیش بینی تولید" استفاده شده است.'
        WHEN EXISTS (SELECT 1 FROM dbo.Tbl_Bud_SalObjectDetail d
                      WHERE d.Company = p_company AND d.RNSalObject = p_recno AND d.AdvertNo IS NOT NULL)
            THEN 'بدلیل صدور سند بودجه امکان حذف وجود ندارد!'
    END
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_SalObjectInUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_SalObjectInUse IS
    'Why a sales forecast row is in use, or null. Called by TForm_Bud_SalObject and dbo.SP_Bud_SaveSalObject, dbo.SP_Bud_DeleteSalObject.';
