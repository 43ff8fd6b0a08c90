-- Moves a sale document (p_drecno null) or one of its rows to another status, in the caller's transaction:
-- p_step 1 confirm (temporary to confirmed), 2 return from confirmation (confirmed to temporary), 3 void
-- (temporary or confirmed to void), 4 return from void (to the form's saving status), 5 close (confirmed to
-- closed), 6 return from closing (to confirmed). Under the header's lock and the status the caller loaded
-- (p_loaded_status, when given): the step's rights (header and row alike: the process permission, and the
-- right of the step), the step's checks (Sal.Fun_StatusRefusal), then the status of the header and of its
-- rows in a status the step accepts (a row voided or closed alone keeps its status), or of the one row.
-- The moves back switch off, for this transaction only, the state triggers' rule that owns them.
-- A return from confirmation or from closing takes back the document's (or the row's) deliveries that are
-- still temporary (Sal.SP_RemoveTemporaryDeliveries). The customer's credit (Sal.Trg_HeadDocument_Credit)
-- and the reserved stock (Sal.SP_KeepReservedStock) are held by the tables' triggers on the same writes.
-- Refusals: Sal.SP_RaiseDocumentError (TS001) with the window's message. Result: the header's status and
-- the row's (null in header mode) as JSON.
CREATE OR REPLACE FUNCTION Sal.SP_SetDocumentStatus(p_recno integer, p_step integer, p_drecno integer DEFAULT NULL,
                                                    p_loaded_status integer DEFAULT NULL,
                                                    p_company integer DEFAULT NULL)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    h Sal.Tbl_HeadDocument%ROWTYPE;
    v_row Sal.Tbl_DetailDocument%ROWTYPE;
    v_conf smallint;
    v_accept integer[];
    v_new integer;
    v_process_right text;
    v_right integer;
    v_rule text;
    v_refusal text;
    v_status integer;
BEGIN
    IF p_step IS NULL OR p_step NOT BETWEEN 1 AND 6 THEN
        RAISE EXCEPTION 'unknown status step %', p_step USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT * INTO h FROM Sal.Tbl_HeadDocument d WHERE d.Company = v_actor.Company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
    END IF;
    PERFORM 1 FROM Sal.Tbl_DefineProcess p WHERE p.Company = h.Company AND p.RecNo = h.RefProcess FOR SHARE;

    -- Rights: a row's step asks what the document's asks.
    v_process_right := CASE p_step WHEN 1 THEN 'confirm' WHEN 2 THEN 'unconfirm' ELSE 'edit' END;
    v_right := CASE p_step WHEN 1 THEN 3184 WHEN 3 THEN 3183 WHEN 5 THEN 3183 WHEN 4 THEN 3113 WHEN 6 THEN 3113 END;
    PERFORM Sal.SP_RequireProcessRight(h.RefProcess, h.RefForm, v_process_right);
    IF v_right IS NOT NULL AND NOT Main.Fun_IsInstallationRole() AND NOT Sal.Fun_HasSaleRight(v_right) THEN
        RAISE EXCEPTION '%', 'شما مجوز دسترسی به این قسمت را ندارید. ' || Main.Fun_RightPlace(v_right)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_loaded_status IS NOT NULL AND p_loaded_status IS DISTINCT FROM h.IndexStatus THEN
        PERFORM Sal.SP_RaiseDocumentError('وضعیت این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد');
    END IF;
    IF p_drecno IS NOT NULL THEN
        SELECT * INTO v_row FROM Sal.Tbl_DetailDocument d
         WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.DRecNo = p_drecno FOR UPDATE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.');
        END IF;
        IF p_step IN (1, 3) AND coalesce(h.IndexStatus, 0) = 1 THEN
            PERFORM Sal.SP_RaiseDocumentError('ابتدا کل سند را تاييد کنيد.');
        END IF;
    END IF;

    v_refusal := Sal.Fun_StatusRefusal(h.Company, h.RecNo, p_step, p_drecno);
    IF v_refusal IS NOT NULL THEN
        PERFORM Sal.SP_RaiseDocumentError(v_refusal);
    END IF;

    -- The statuses the step accepts (0, the note, passes where the window's second status is 0) and the
    -- status it gives.
    SELECT s.Conf INTO v_conf FROM Sal.Tbl_ProcessForm s
     WHERE s.Company = h.Company AND s.RefProcess = h.RefProcess AND s.RefForm = h.RefForm;
    v_accept := CASE p_step WHEN 1 THEN ARRAY[1, 0] WHEN 2 THEN ARRAY[2, 0] WHEN 3 THEN ARRAY[1, 2]
                            WHEN 4 THEN ARRAY[3, 0] WHEN 5 THEN ARRAY[2, 0] ELSE ARRAY[4, 0] END;
    v_new := CASE p_step WHEN 1 THEN 2 WHEN 2 THEN 1 WHEN 3 THEN 3 WHEN 5 THEN 4 WHEN 6 THEN 2
                         ELSE CASE WHEN coalesce(h.IndexStatus, 0) = 4 OR coalesce(v_conf, 0) = 0 THEN 2 ELSE 1 END END;
    v_status := CASE WHEN p_drecno IS NULL THEN h.IndexStatus ELSE v_row.DIndexStatus END;
    IF (p_drecno IS NULL AND coalesce(h.AdvertNo, 0) <> 0) OR NOT (coalesce(v_status, 0) = ANY (v_accept)) THEN
        PERFORM Sal.SP_RaiseDocumentError('سند بايستي در وضعيت تاييد باشد.');
    END IF;

    v_rule := CASE p_step WHEN 2 THEN 'Sal.CancelConfirm' WHEN 4 THEN 'Sal.ResumeVoid' WHEN 6 THEN 'Sal.ReturnClose' END;
    IF v_rule IS NOT NULL THEN
        PERFORM Main.SP_SwitchRule(v_rule, true);
    END IF;
    -- The header before its rows, as the save writes them: the customer's balance lock (the header's credit
    -- trigger) is taken before the reserved stock's (the rows' trigger) by every writer.
    IF p_drecno IS NULL THEN
        UPDATE Sal.Tbl_HeadDocument d
           SET IndexStatus = v_new, SeconderID = CASE WHEN v_new IN (2, 3, 4) THEN v_actor.UserID END
         WHERE d.Company = h.Company AND d.RecNo = h.RecNo;
    END IF;
    UPDATE Sal.Tbl_DetailDocument d SET DIndexStatus = v_new
     WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo
       AND CASE WHEN p_drecno IS NULL THEN coalesce(d.DIndexStatus, 0) = ANY (v_accept) ELSE d.DRecNo = p_drecno END
       AND d.DIndexStatus IS DISTINCT FROM v_new;
    IF v_rule IS NOT NULL THEN
        PERFORM Main.SP_SwitchRule(v_rule, false);
    END IF;
    IF p_step IN (2, 6) THEN
        PERFORM Sal.SP_RemoveTemporaryDeliveries(h.Company, h.RecNo, p_drecno);
    END IF;
    RETURN jsonb_build_object('indexstatus', CASE WHEN p_drecno IS NULL THEN v_new ELSE h.IndexStatus END,
                              'dindexstatus', CASE WHEN p_drecno IS NULL THEN NULL ELSE v_new END);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SetDocumentStatus(integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SetDocumentStatus(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SetDocumentStatus IS
    'Confirms, returns from confirmation, voids, resumes, closes or reopens a sale document or one of its rows, with its rights and checks. Called by SaleDocumentsData::fSetStatus.';
