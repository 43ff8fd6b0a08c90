-- Removes the warehouse notes a sale document issued (delivery, its return, the consignment return), in the
-- caller's transaction and for the session's company in every statement: all of them, or with p_drecno
-- only what delivers that sale row (a row's own step: other rows' notes stay). Nothing goes unless all of
-- it may: a note or row past temporary (confirmed, priced or posted) is not taken back, nor one a later
-- warehouse or sale row is based on, one an automatic document was issued from, or one in a warehouse the
-- user may not issue documents in, nor without the kinds' delete right. The removal itself is the status
-- steps' (Sal.SP_RemoveTemporaryDeliveries: rows with their attributes and serials, headers left empty, the
-- document undelivered when none is left); the stock and the reserved stock come back by the rows' triggers.
-- Result: 7 removed, 1 nothing temporary to remove (no row delivering the document's rows, or a note past
-- temporary), 2 used by a later document, 3 an automatic document issued from it, 4 no right on its
-- warehouse. The installation role names the company.
CREATE OR REPLACE FUNCTION dbo.SP_Clr_DeleteDocCellarInSal(p_recno integer, p_drecno integer DEFAULT 0,
                                                           p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_row boolean := coalesce(p_drecno, 0) > 0;
BEGIN
    SELECT * INTO h FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
    END IF;
    PERFORM Sal.SP_RequireProcessRight(h.RefProcess, h.RefForm, 'delete', 'unconfirm');

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Sal_DeliveryTargets (RecNo integer, DRecNo integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Sal_DeliveryTargets');
    TRUNCATE pg_temp.Tmp_Sal_DeliveryTargets;
    -- The notes concerned, locked in key order, and the rows that go: those delivering the document's rows
    -- (what the removal takes back), so that "removed" is said only of what is.
    PERFORM 1 FROM Tbl_Clr_HeadDocument n
     WHERE n.Company = h.Company AND n.RefSale = h.RecNo AND n.IndexDocument IN (1124, 1044, 1085)
     ORDER BY n.RecNo FOR UPDATE;
    INSERT INTO pg_temp.Tmp_Sal_DeliveryTargets
    SELECT r.RefRecNo, r.DRecNo
      FROM Tbl_Clr_HeadDocument n
      JOIN Tbl_Clr_DetailDocument r ON r.Company = n.Company AND r.RefRecNo = n.RecNo
      JOIN Sal.Tbl_DetailDocument d ON d.Company = r.Company AND d.DRecNo = r.RecNoAdvert AND d.RefRecNo = h.RecNo
     WHERE n.Company = h.Company AND n.RefSale = h.RecNo AND n.IndexDocument IN (1124, 1044, 1085)
       AND r.RecNoAdvert > 0 AND r.IndexAdvert = h.IndexDocument AND (NOT v_row OR r.RecNoAdvert = p_drecno);
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Sal_DeliveryTargets) THEN
        RETURN 1;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Sal_DeliveryTargets t
                 JOIN Tbl_Clr_HeadDocument n ON n.Company = h.Company AND n.RecNo = t.RecNo
                 JOIN Tbl_Clr_DetailDocument r ON r.Company = h.Company AND r.DRecNo = t.DRecNo
                WHERE n.IndexState >= 2 OR r.DIndexState >= 2) THEN
        RETURN 1;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Sal_DeliveryTargets t
                 JOIN Tbl_Clr_DetailDocument r ON r.Company = h.Company AND r.DRecNo = t.DRecNo
                 JOIN Tbl_Clr_DetailDocument b ON b.Company = r.Company AND b.RecNoAdvert = r.DRecNo
                                              AND b.IndexAdvert = r.DIndexDocument AND b.RecNoAdvert > 0)
       OR EXISTS (SELECT 1 FROM pg_temp.Tmp_Sal_DeliveryTargets t
                    JOIN Tbl_Clr_DetailDocument r ON r.Company = h.Company AND r.DRecNo = t.DRecNo
                    JOIN Sal.Tbl_DetailDocument s ON s.Company = r.Company AND s.RecNoAdvert = r.DRecNo
                                                 AND s.IndexAdvert = r.DIndexDocument) THEN
        RETURN 2;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Sal_DeliveryTargets t
                 JOIN Clr.Tbl_HeadAutoDocument a ON a.Company = h.Company AND a.RefBase = t.RecNo) THEN
        RETURN 3;
    END IF;
    IF NOT Main.Fun_IsInstallationRole()
       AND EXISTS (SELECT 1 FROM pg_temp.Tmp_Sal_DeliveryTargets t
                     JOIN Tbl_Clr_HeadDocument n ON n.Company = h.Company AND n.RecNo = t.RecNo
                    WHERE n.RNCellar IS NOT NULL
                      AND n.RNCellar NOT IN (SELECT c.RecNo FROM Clr.Fun_UserCellars('InsertDocument') c)) THEN
        RETURN 4;
    END IF;

    -- The kinds' delete right, as the warehouse's own delete asks it.
    IF NOT Main.Fun_IsInstallationRole() THEN
        PERFORM Clr.SP_RequireRight(k.DeleteRight)
           FROM Clr.Tbl_DocumentKindRights k
          WHERE k.IndexDocument IN (SELECT DISTINCT n.IndexDocument FROM pg_temp.Tmp_Sal_DeliveryTargets t
                                      JOIN Tbl_Clr_HeadDocument n ON n.Company = h.Company AND n.RecNo = t.RecNo);
    END IF;
    PERFORM Sal.SP_RemoveTemporaryDeliveries(h.Company, h.RecNo, nullif(p_drecno, 0));
    RETURN 7;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_DeleteDocCellarInSal(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_DeleteDocCellarInSal(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Clr_DeleteDocCellarInSal IS
    'Removes the temporary warehouse notes a sale document issued, or one row''s own, in the caller''s transaction; returns the outcome code. Called by SaleDeliveryData::fRemoveDelivery.';
