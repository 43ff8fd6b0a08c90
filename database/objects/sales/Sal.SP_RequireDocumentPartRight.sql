-- Refuses a change to what a sale document carries (its attachments, its one-off buyer) unless the session's
-- user may change the document itself: the document of the session's company and of a process the user may
-- view, the process right to edit it and the sale window's edit right (3183 or its twin). What the document
-- gets for the first time (p_first: a buyer not yet recorded) is also the work of whoever may make the
-- document (the process right to insert), as the document window asks for it right after the first save.
CREATE OR REPLACE FUNCTION Sal.SP_RequireDocumentPartRight(p_company integer, p_document integer, p_first boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    h record;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;
    SELECT d.RefProcess, d.RefForm INTO h FROM Sal.Tbl_HeadDocument d
     WHERE d.Company = p_company AND d.Company = Main.Fun_SessionCompany() AND d.RecNo = p_document
       AND coalesce(d.RefProcess <> ALL (Sal.Fun_HiddenProcesses()), true);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_first AND h.RefProcess IS NOT NULL AND Sal.Fun_ProcessRight(h.RefProcess, h.RefForm, 'insert') THEN
        RETURN;
    END IF;
    IF h.RefProcess IS NOT NULL THEN
        IF p_first THEN
            PERFORM Sal.SP_RequireProcessRight(h.RefProcess, h.RefForm, 'insert', 'edit');
        ELSE
            PERFORM Sal.SP_RequireProcessRight(h.RefProcess, h.RefForm, 'edit');
        END IF;
    END IF;
    IF NOT Sal.Fun_HasSaleRight(3183) THEN
        RAISE EXCEPTION '%', 'شما مجوز دسترسی به این قسمت را ندارید. ' || Main.Fun_RightPlace(3183)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RequireDocumentPartRight(integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_RequireDocumentPartRight IS
    'Refuses a change to a sale document''s attachments or one-off buyer without the rights to change the document. Called by Sal.Trg_AttachFileDocument_Rules and Sal.SP_SaveOtherAddress.';
