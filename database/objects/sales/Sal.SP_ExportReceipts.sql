-- Sends saved receipt rows to the treasury, in the caller's transaction: p_rows the rows chosen of one
-- receipt, or, with p_rows empty, every row of the receipts p_receipts not sent yet. Only money reaches the
-- treasury: cheques (kind 1), bank advices (2) and cash (3). The treasury, which stands above sales, writes
-- one document a row through dbo.SP_ExportRecieveAndRefindToExrSystem (called only when it is installed);
-- this side then names the document on each row (RefExchange) and marks a receipt whose money rows are all
-- sent complete (IndexStatus 2), under the treasury link's switch ('Sal.ReceiptTreasury'); the receipt is
-- then held for every writer (Sal.Trg_RecieveInfo_Held) until the treasury deletes its documents.
-- Held by the server: the session's own company and user and right 3230 (read as it is now, the refusal
-- naming where it is given); the receipts locked in key order,
-- so that two sessions sending the same row at once send it once (the treasury's unique index of its bases
-- holds the same); a chosen row that is sent already, or of a kind that is no money, is refused.
-- Result: the number of treasury documents written.
CREATE OR REPLACE FUNCTION Sal.SP_ExportReceipts(p_receipts integer[], p_rows integer[] DEFAULT NULL,
                                                 p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_export regprocedure := to_regprocedure('dbo.sp_exportrecieveandrefindtoexrsystem(integer, integer[])');
    v_found integer;
    v_rows integer[];
    v_bad record;
    v_count integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3230) THEN
        RAISE EXCEPTION '%', 'شما مجوز دسترسی به این قسمت را ندارید. ' || Main.Fun_RightPlace(3230)
            || ' از مدیر سیستم بخواهید آن را به شما بدهد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_export IS NULL THEN
        RAISE EXCEPTION 'سیستم خزانه داری نصب نشده است.' USING ERRCODE = 'feature_not_supported';
    END IF;
    SELECT count(*) INTO v_found FROM (
        SELECT 1 FROM Sal.Tbl_HeadRecieveInfo h
         WHERE h.Company = v_company AND h.RecNo = ANY (p_receipts) ORDER BY h.RecNo FOR UPDATE) x;
    IF v_found = 0 OR v_found <> cardinality(ARRAY(SELECT DISTINCT unnest(p_receipts))) THEN
        RAISE EXCEPTION 'دریافت مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF cardinality(coalesce(p_rows, '{}')) > 0 THEN
        SELECT r.Row, r.RecNo, r.RefExchange, r.IndexKind, x.Chosen INTO v_bad
          FROM unnest(p_rows) x(Chosen)
          LEFT JOIN Sal.Tbl_RecieveInfo r ON r.Company = v_company AND r.RecNo = x.Chosen
                                         AND r.RefRecNo = ANY (p_receipts)
         WHERE r.RecNo IS NULL OR r.RefExchange IS NOT NULL OR r.IndexKind NOT IN (1, 2, 3)
         ORDER BY r.Row NULLS FIRST LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION '%', CASE WHEN v_bad.RecNo IS NULL THEN 'ردیف دریافت مورد نظر یافت نشد'
                                      WHEN v_bad.RefExchange IS NOT NULL
                                          THEN 'ردیف ' || v_bad.Row || ' قبلا به خزانه داری ارسال شده است.'
                                      ELSE 'ردیف ' || v_bad.Row || ' از نوعی است که به خزانه داری ارسال نمی شود.' END
                USING ERRCODE = 'check_violation';
        END IF;
        v_rows := ARRAY(SELECT DISTINCT unnest(p_rows) ORDER BY 1);
    ELSE
        v_rows := ARRAY(SELECT r.RecNo FROM Sal.Tbl_RecieveInfo r
                         WHERE r.Company = v_company AND r.RefRecNo = ANY (p_receipts) AND r.RefExchange IS NULL
                           AND r.IndexKind IN (1, 2, 3) ORDER BY r.RefRecNo, r.Row, r.RecNo);
    END IF;
    IF cardinality(v_rows) = 0 THEN
        RAISE EXCEPTION 'ردیفی برای صدور سند خزانه داری وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;

    PERFORM Main.SP_SwitchRule('Sal.ReceiptTreasury', true);
    EXECUTE format('UPDATE Sal.Tbl_RecieveInfo r SET RefExchange = x.RecNo FROM %s($1, $2) x'
                   ' WHERE r.Company = $1 AND r.RecNo = x.RefRecieve', v_export::regproc)
       USING v_company, v_rows;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    UPDATE Sal.Tbl_HeadRecieveInfo h SET IndexStatus = 2
     WHERE h.Company = v_company AND h.RecNo = ANY (p_receipts) AND h.IndexStatus <> 2
       AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_RecieveInfo r
                        WHERE r.Company = h.Company AND r.RefRecNo = h.RecNo AND r.IndexKind IN (1, 2, 3)
                          AND r.RefExchange IS NULL);
    PERFORM Main.SP_SwitchRule('Sal.ReceiptTreasury', false);
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ExportReceipts(integer[], integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ExportReceipts(integer[], integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_ExportReceipts IS
    'Sends receipt rows to the treasury through its own export and marks them sent. Called by the receipts window (ReceiptTreasury::fExport).';
