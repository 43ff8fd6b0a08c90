-- What keeps a sale document from being deleted: the message of the first later use found, null when none.
-- In order: a receipt or settlement, then a treasury row names it (Sal.Fun_SettlementUse); a customer note names
-- it; a row of a later sale
-- document, of a warehouse document other than its own delivery, or of a weighing is built on one of its
-- rows; a goods request was issued from it (a request whose base is a sale document, IndexBase 3); it was
-- issued from a shop invoice. Its own warehouse delivery is a use too: the delivery is deleted first, then
-- the document. Tables not made yet (the shop's documents) are passed over until their module brings them;
-- a probe that fails raises, so a check that cannot run never lets a delete through. Runs as its owner so
-- that every row of the company counts, whatever the caller may read; it answers only for the session's
-- company.
CREATE OR REPLACE FUNCTION Sal.Fun_DocumentUse(p_company integer, p_recno integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind integer;
    v_used boolean;
    v_use text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT h.IndexDocument INTO v_kind FROM Sal.Tbl_HeadDocument h WHERE h.Company = p_company AND h.RecNo = p_recno;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    -- A receipt is named as the delete names it; the status steps word it otherwise.
    IF Sal.Fun_SettlementUse(p_company, p_recno, false) IS NOT NULL THEN
        RETURN 'از سند فوق در اطلاعات وصول استفاده شده است.';
    END IF;
    v_use := Sal.Fun_SettlementUse(p_company, p_recno, true);
    IF v_use IS NOT NULL THEN
        RETURN v_use;
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_CustomerDebtorCreditorDocumentsInfo n
                WHERE n.Company = p_company AND n.RefSaleDocument = p_recno) THEN
        RETURN 'از سند فوق در اعلامیه بدهکار/بستانکار مشتری استفاده شده است.';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                 JOIN Sal.Tbl_DetailDocument x ON x.Company = d.Company AND x.RecNoAdvert = d.DRecNo
                                              AND x.IndexAdvert = v_kind
                WHERE d.Company = p_company AND d.RefRecNo = p_recno) THEN
        RETURN 'از سند فوق در اسناد فروش استفاده شده است.';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                 JOIN Tbl_Clr_DetailDocument x ON x.Company = d.Company AND x.RecNoAdvert = d.DRecNo
                                             AND x.IndexAdvert = v_kind
                 JOIN Tbl_Clr_HeadDocument w ON w.Company = x.Company AND w.RecNo = x.RefRecNo
                WHERE d.Company = p_company AND d.RefRecNo = p_recno AND w.RefSale IS DISTINCT FROM p_recno) THEN
        RETURN 'از سند فوق در اسناد انبار استفاده شده است.';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument w
                WHERE w.Company = p_company AND w.IndexDocument = 1163 AND w.RefIndexBase = p_recno
                  AND coalesce(w.IndexBase, 3) = 3) THEN
        RETURN 'از سند فوق دردرخواست انبار استفاده شده است.';
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                 JOIN Clr.Tbl_DetailWeight x ON x.Company = d.Company AND x.RecNoAdvert = d.DRecNo
                                            AND x.IndexAdvert = v_kind
                WHERE d.Company = p_company AND d.RefRecNo = p_recno) THEN
        RETURN 'از سند فوق در اسناد توزين استفاده شده است.';
    END IF;
    IF Sal.Fun_ColumnExists('sal.tbl_store_headdocument', 'advertno') THEN
        EXECUTE 'SELECT EXISTS (SELECT 1 FROM Sal.Tbl_Store_HeadDocument s WHERE s.Company = $1 AND s.AdvertNo = $2)'
           INTO v_used USING p_company, p_recno;
        IF v_used THEN
            RETURN 'سند فوق بر مبنای سند فروشگاهی صادر شده و امکان حذف آن وجود ندارد!';
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument w
                WHERE w.Company = p_company AND w.RefSale = p_recno AND w.IndexDocument <> 1163) THEN
        RETURN 'حواله فروش این سند صادر شده است؛ ابتدا حواله را حذف کنید.';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_DocumentUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_DocumentUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_DocumentUse IS
    'Why a sale document may not be deleted because later documents use it, null when nothing does. Called by Sal.SP_DeleteDocument and Sal.Fun_DeleteRefusal.';
