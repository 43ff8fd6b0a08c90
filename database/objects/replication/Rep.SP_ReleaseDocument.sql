-- Releases a held warehouse or purchase document for sending ("ارسال سند" of their windows): the kind's
-- edit right and the server check on the header, as the windows' own edit asks them. A document not held
-- stays as it is; one held until its form's transfer state is not released before it reaches that state.
-- Returns 1 when it released the document, 0 when it was not held.
CREATE OR REPLACE FUNCTION Rep.SP_ReleaseDocument(p_recno integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_head record;
    v_rule record;
    v_check integer;
BEGIN
    SELECT h.IndexDocument, h.IndexState, h.StatusSend, coalesce(k.EditRight, 0) AS EditRight INTO v_head
      FROM Tbl_Clr_HeadDocument h LEFT JOIN Clr.Tbl_DocumentKindRights k ON k.IndexDocument = h.IndexDocument
     WHERE h.Company = v_company AND h.RecNo = p_recno FOR UPDATE OF h;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند انبار یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_head.EditRight = 0 OR NOT Main.Fun_HasRight(v_head.EditRight) THEN
        RAISE EXCEPTION '%', 'شما مجوز انجام این عملیات را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT c.RecNo INTO v_check
      FROM Rep.Fun_ServerCheckAccess(v_company, v_head.EditRight, p_recno, '[dbo].[Tbl_Clr_HeadDocument]') c;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'سرور جاري اجازه انجام چنين عملياتي را ندارد.' USING ERRCODE = 'insufficient_privilege';
    ELSIF v_check < 0 THEN
        RAISE EXCEPTION '%', 'این اطلاعات برای دیگر شعب ارسال شده امکان تغییر نیست'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_head.StatusSend <> 2 THEN
        RETURN 0;
    END IF;
    v_rule := Rep.Fun_FormRule(v_company, '01005');
    IF v_head.IndexState < v_rule.FormType THEN
        RAISE EXCEPTION '%', format('این سند تا وضعیت «%s» ارسال نمی شود',
                                    Clr.Fun_DocumentStateName(v_rule.FormType))
            USING ERRCODE = 'TS003';
    END IF;
    PERFORM Rep.SP_WriteSendStatus(v_company, p_recno, 0, 0);
    RETURN 1;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_ReleaseDocument(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_ReleaseDocument(integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_ReleaseDocument IS
    'Releases a held warehouse or purchase document for replication under its kind''s edit right. Called by the warehouse and purchase document windows.';
