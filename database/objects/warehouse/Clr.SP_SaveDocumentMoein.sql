-- The counter accounts and accounting descriptions typed for a warehouse document's rows (p_rows: a jsonb
-- array of {"DRecNo", "RNMoein" (null or 0: none), "AccDes"}), in one statement. Needs the kind's
-- account-assignment right; a posted document (5), or a change of a row a voucher carries (4, 5), is refused
-- with "به علت صدور سند حسابداری امکان تغییر معین ها وجود ندارد."; every row must be the document's, and an
-- account the company's. Only these two columns change. p_version: the version of the document
-- ('clr.document') its window read; a document changed since is refused (SQLSTATE TV001). Result: how many
-- rows were written.
DROP FUNCTION IF EXISTS Clr.SP_SaveDocumentMoein(integer, integer, jsonb);
CREATE OR REPLACE FUNCTION Clr.SP_SaveDocumentMoein(p_company integer, p_document integer, p_rows jsonb,
                                                    p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_head record;
    v_count integer;
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    SELECT h.IndexState, r.AccountRight INTO v_head
      FROM Tbl_Clr_HeadDocument h LEFT JOIN Clr.Tbl_DocumentKindRights r ON r.IndexDocument = h.IndexDocument
     WHERE h.Company = v_actor.Company AND h.RecNo = p_document FOR UPDATE OF h;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('clr.document', v_actor.Company, ARRAY[p_document::text], p_version);
    PERFORM Clr.SP_RequireRight(coalesce(v_head.AccountRight, 0));
    -- A row a voucher carries (4, 5) keeps its account in a part-posted document too.
    IF v_head.IndexState = 5
       OR EXISTS (SELECT 1 FROM jsonb_to_recordset(coalesce(p_rows, '[]')) AS x("DRecNo" integer, "RNMoein" integer,
                                                                               "AccDes" text)
                    JOIN Tbl_Clr_DetailDocument d ON d.Company = v_actor.Company AND d.DRecNo = x."DRecNo"
                                                 AND d.RefRecNo = p_document
                   WHERE d.DIndexState >= 4
                     AND (d.AccRNMoein IS DISTINCT FROM nullif(x."RNMoein", 0)
                          OR d.AccDes IS DISTINCT FROM left(x."AccDes", 500))) THEN
        RAISE EXCEPTION 'به علت صدور سند حسابداری امکان تغییر معین ها وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM jsonb_to_recordset(coalesce(p_rows, '[]')) AS x("DRecNo" integer, "RNMoein" integer)
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = v_actor.Company
                                     AND d.DRecNo = x."DRecNo" AND d.RefRecNo = p_document)
                   OR (coalesce(x."RNMoein", 0) > 0 AND NOT EXISTS (
                          SELECT 1 FROM Tbl_Acc_DefineMoein m WHERE m.Company = v_actor.Company AND m.RecNo = x."RNMoein"))) THEN
        RAISE EXCEPTION 'ردیف یا معین نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', true);
    UPDATE Tbl_Clr_DetailDocument d SET AccRNMoein = nullif(x."RNMoein", 0), AccDes = left(x."AccDes", 500)
      FROM jsonb_to_recordset(p_rows) AS x("DRecNo" integer, "RNMoein" integer, "AccDes" text)
     WHERE d.Company = v_actor.Company AND d.RefRecNo = p_document AND d.DRecNo = x."DRecNo";
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', false);
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveDocumentMoein(integer, integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveDocumentMoein(integer, integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveDocumentMoein IS
    'Writes the counter accounts and descriptions typed for a warehouse document''s rows; the contract is in the file''s head. Called by the account-assignment window.';
