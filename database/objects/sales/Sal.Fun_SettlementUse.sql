-- What of the treasury names a sale document, the message of the first found, null when nothing does: a
-- receipt or settlement (Sal.Tbl_ReceiptAndRefined.RefSalDoc), and with p_treasury a treasury document row
-- (Tbl_Exr_DetailDocument, AdvertIndex 3998). The status steps and the delete ask it alike.
CREATE OR REPLACE FUNCTION Sal.Fun_SettlementUse(p_company integer, p_recno integer, p_treasury boolean)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Sal.Tbl_ReceiptAndRefined r WHERE r.Company = p_company AND r.RefSalDoc = p_recno) THEN
        RETURN 'از رکورد انتخابی در "فرم وصول وتسويه " استفاده شده است.';
    END IF;
    IF p_treasury AND EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument x
                               WHERE x.Company = p_company AND x.AdvertIndex = 3998 AND x.AdvertRecNo = p_recno) THEN
        RETURN 'از رکورد انتخابی در "اسناد خزانه" استفاده شده است.';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SettlementUse(integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_SettlementUse IS
    'Whether a receipt, settlement or treasury row names a sale document (its message, null when none). Called by Sal.Fun_StatusRefusal and Sal.Fun_DocumentUse.';
