-- Why a stored service purchase row keeps all but its party, cost centre and activity (and their groups):
-- a later document took it as its base row (a service purchase, warehouse or sale row names it with the
-- row's kind, or a plaque cost document took a contractor-cost row), a goods document spread it as an order cost (its share was worked out from the row's
-- amount), or pricing changed its amount (it has a price row other than the one actual price row the
-- document save writes, or that row's amount is no longer its invoice amount, or it carries a share of the
-- document's contract deductions). Null when it is free; such
-- a row is not removed from its document either.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_RowHeldReason(p_company integer, p_drecno integer, p_kind integer)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument b
                WHERE b.Company = p_company AND b.RecNoAdvert = p_drecno AND b.IndexAdvert = p_kind)
       OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument b
                   WHERE b.Company = p_company AND b.RecNoAdvert = p_drecno AND b.IndexAdvert = p_kind)
       OR EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument b
                   WHERE b.Company = p_company AND b.RecNoAdvert = p_drecno AND b.IndexAdvert = p_kind)
       OR (p_kind = 1017 AND dbo.Fun_Ass_CostLineTaken(p_company, 'Buy', p_drecno)) THEN
        RETURN 'از سند فوق در عملیات های بعدی استفاده شده است.';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_CostCarryOrderBuy c
                WHERE c.Company = p_company AND c.AdvertRecNo = p_drecno AND c.AdvertIndex = p_kind) THEN
        RETURN 'بر مبنای سند فوق تسهیم انجام شده و قابل تغییر نمی باشد.';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_DetailPrice p
                WHERE p.Company = p_company AND p.RefRecNo = p_drecno
                  AND (p.IndexKind <> 2 OR p.SumTot <> p.TotFactor OR p.Tot <> p.TotFactor
                       OR p.RialDiscountGeneric <> 0))
       OR (SELECT count(*) FROM Tbl_Buy_DetailPrice p
            WHERE p.Company = p_company AND p.RefRecNo = p_drecno AND p.IndexKind = 2) > 1 THEN
        RETURN 'مبلغ این ردیف در قیمت گذاری تغییر یافته است و جز طرف حساب، مرکز هزینه و فعالیت آن قابل تغییر نیست.';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_RowHeldReason(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_RowHeldReason IS
    'Why a stored service purchase row may change only in its party, cost centre and activity; null when it is free. Called by dbo.Trg_Buy_DetailDocument_State and the service purchase save.';
