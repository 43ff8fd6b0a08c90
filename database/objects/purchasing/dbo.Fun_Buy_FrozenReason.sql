-- Why a stored purchase invoice may no longer be changed, deleted or taken back from its confirmation, or
-- null when it may: made from an automatic sale invoice; its rows' amounts changed by factors (a row's cost,
-- the sum of its price rows, is no longer its invoice amount: discounts, tax, freight or deductions were put
-- on it); an automatic document made from it; a later document's row or a fixed asset made from one of its
-- rows. The messages are those the window shows. Read by the invoice's save and its state trigger, as owner.
-- The automatic sale invoice's own step ('Buy.SaleInvoice' switched off in its definer function) may change
-- the invoice it made. p_header_only: the invoice has no rows but those being added, so only what its header
-- names can freeze it.
DROP FUNCTION IF EXISTS dbo.Fun_Buy_FrozenReason(integer, integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_FrozenReason(p_company integer, p_recno integer,
                                                    p_header_only boolean DEFAULT false)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_RuleSwitchedOff('Buy.SaleInvoice') AND EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                WHERE h.Company = p_company AND h.RecNo = p_recno AND coalesce(h.RefSale, 0) > 0) THEN
        RETURN 'سند انتخابی بر مبنای فاکتور فروش اتوماتیک صادر شده است،امکان تغییر/حذف وجود ندارد.';
    END IF;
    IF EXISTS (SELECT 1 FROM Clr.Tbl_HeadAutoDocument a WHERE a.Company = p_company AND a.RefBase = p_recno) THEN
        RETURN 'بر مبنای سند فوق در اسناد اتوماتیک سند صادر شده است.';
    END IF;
    IF p_header_only THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                WHERE d.Company = p_company AND d.RefRecNo = p_recno
                  AND coalesce((SELECT sum(p.Tot) FROM Tbl_Clr_DetailPrice p
                                 WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo), 0)
                      <> coalesce((SELECT sum(p.TotFactor) FROM Tbl_Clr_DetailPrice p
                                    WHERE p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2), 0)) THEN
        RETURN 'عوامل موثر بر ریال فاکتور تغییر کرده ابتدا آنها را حذف کنید.';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                JOIN Tbl_Clr_DetailDocument b ON b.Company = d.Company AND b.RecNoAdvert = d.DRecNo
                                             AND b.IndexAdvert = 1169 AND b.RecNoAdvert > 0
                WHERE d.Company = p_company AND d.RefRecNo = p_recno)
       OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                   JOIN Tbl_Ass_HeadAsset a ON a.Company = d.Company AND a.RNInventory = d.DRecNo
                   WHERE d.Company = p_company AND d.RefRecNo = p_recno) THEN
        RETURN 'از سند فوق در عملیات های بعدی استفاده شده است.';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_FrozenReason(integer, integer, boolean) FROM PUBLIC;
COMMENT ON FUNCTION dbo.Fun_Buy_FrozenReason IS
    'Why a stored purchase invoice may no longer change, or null. Called by dbo.SP_Buy_SaveInvoice, dbo.Fun_Buy_ChangeRefusal and dbo.Trg_Buy_InvoiceFrozen.';
