-- Why a stored service purchase document of the session's company may not be changed or deleted: a later
-- document took one of its rows as its base row (a service purchase, warehouse or sale row names it with the
-- document's kind, or a plaque cost document took a contractor-cost row), or a goods document spread one of
-- its rows as an order cost. Null when it may, or when the user may not see the document.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_ServiceChangeRefusal(p_recno integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_head record;
BEGIN
    SELECT d.IndexDocument, d.IssuantID INTO v_head FROM Tbl_Buy_HeadDocument d
     WHERE d.Company = v_actor.Company AND d.RecNo = p_recno;
    IF NOT FOUND OR NOT Clr.Fun_IssuerAllowed(v_actor.Company, v_actor.UserID, v_head.IssuantID, 'View') THEN
        RETURN NULL;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d
                WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno
                  AND (EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument b WHERE b.Company = d.Company
                                  AND b.RecNoAdvert = d.DRecNo AND b.IndexAdvert = v_head.IndexDocument)
                       OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument b WHERE b.Company = d.Company
                                     AND b.RecNoAdvert = d.DRecNo AND b.IndexAdvert = v_head.IndexDocument)
                       OR EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument b WHERE b.Company = d.Company
                                     AND b.RecNoAdvert = d.DRecNo AND b.IndexAdvert = v_head.IndexDocument)
                       OR (v_head.IndexDocument = 1017 AND dbo.Fun_Ass_CostLineTaken(d.Company, 'Buy', d.DRecNo)))) THEN
        RETURN 'از سند فوق در عملیات های بعدی استفاده شده است.';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d
                 JOIN Tbl_Buy_CostCarryOrderBuy c ON c.Company = d.Company AND c.AdvertRecNo = d.DRecNo
                                                 AND c.AdvertIndex = v_head.IndexDocument
                WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno) THEN
        RETURN 'بر مبنای سند فوق تسهیم انجام شده و قابل تغییر نمی باشد.';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_ServiceChangeRefusal(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_ServiceChangeRefusal(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_ServiceChangeRefusal IS
    'Why a stored service purchase document may not be changed or deleted; null when it may. Called by BuyDocumentsData::fChangeRefusal and dbo.SP_Buy_DeleteDocument.';
