-- Refuses a document no user could change as it stands on this server, with the message its own rules
-- give; passes one that is open, or not there: refused are a checked or final voucher, or one another
-- module posted; a warehouse document from confirmation on; a sale document confirmed or beyond, or
-- posted. The mending asks it before and after a document's changes, so that it neither changes a closed
-- document nor closes an open one.
CREATE OR REPLACE FUNCTION Rep.SP_RequireMendable(p_company integer, p_header regclass, p_recno integer)
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_state integer;
    v_posted boolean;
    v_refusal text;
BEGIN
    IF p_header = to_regclass('dbo.tbl_acc_headdocumentaccounting') THEN
        SELECT h.DocumentStateNo, dbo.Fun_Acc_Posted(h.BuildID) INTO v_state, v_posted
          FROM dbo.Tbl_Acc_HeadDocumentAccounting h WHERE h.Company = p_company AND h.RecNo = p_recno;
        v_refusal := CASE WHEN v_posted THEN 'سند صادر شده از سیستم دیگر فقط در همان سیستم قابل تغییر یا حذف است'
                          WHEN v_state >= 3 THEN 'سند بررسی شده یا دائمی قابل تغییر نیست' END;
    ELSIF p_header = to_regclass('dbo.tbl_clr_headdocument') THEN
        SELECT h.IndexState INTO v_state FROM dbo.Tbl_Clr_HeadDocument h
         WHERE h.Company = p_company AND h.RecNo = p_recno;
        v_refusal := CASE WHEN v_state >= 2 THEN 'سند در وضعیت "' || Clr.Fun_DocumentStateName(v_state)
                                                 || '" می باشد و قابل تغییر نیست.' END;
    ELSIF p_header = to_regclass('sal.tbl_headdocument') THEN
        SELECT h.IndexStatus, coalesce(h.AdvertNo, 0) <> 0 INTO v_state, v_posted FROM Sal.Tbl_HeadDocument h
         WHERE h.Company = p_company AND h.RecNo = p_recno;
        v_refusal := CASE WHEN v_posted THEN 'به دلیل صدور سند حسابداری، سند قابل تغییر نیست.'
                          WHEN v_state >= 2 THEN 'سند در وضعیت "' || Sal.Fun_StatusName(v_state)
                                                 || '" می باشد و قابل تغییر نیست.' END;
    END IF;
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation', DETAIL = format('document %s', p_recno);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_RequireMendable(integer, regclass, integer) FROM PUBLIC;
COMMENT ON FUNCTION Rep.SP_RequireMendable IS
    'Refuses a voucher, warehouse or sale document no user could change at its state. Called by Rep.SP_MendRows.';
