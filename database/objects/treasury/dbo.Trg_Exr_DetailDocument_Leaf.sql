-- A leaf of the company's cheque or note books is issued by one issue line at most, never once voided: every
-- writer of treasury lines goes through here. The leaves the written lines name (by series and serial) are
-- locked in one order, so two sessions issuing one leaf queue and the second is refused; then each leaf's
-- Paid is what the issue lines now say. The trigger's arguments: the books' table, the leaves' table, the
-- issue's document kind, the instrument's name in messages, and the return's kind whose leaves may be voided
-- (0: none).
CREATE OR REPLACE FUNCTION dbo.Trg_Exr_DetailDocument_Leaf()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_books text := TG_ARGV[0];
    v_leaves text := TG_ARGV[1];
    v_issue integer := TG_ARGV[2]::integer;
    v_word text := TG_ARGV[3];
    v_return integer := TG_ARGV[4]::integer;
    v_leaf record;
    v_lines integer;
    v_void smallint;
    v_any boolean := false;
BEGIN
    -- Most statements name no leaf (cash, bank advices): they pass at once. Each transition table is read
    -- only where the statement has it.
    IF TG_OP <> 'DELETE' THEN
        v_any := EXISTS (SELECT 1 FROM tarvanel_leaf_new n WHERE n.Serial IS NOT NULL);
    END IF;
    IF NOT v_any AND TG_OP <> 'INSERT' THEN
        v_any := EXISTS (SELECT 1 FROM tarvanel_leaf_old o WHERE o.Serial IS NOT NULL);
    END IF;
    IF NOT v_any THEN
        RETURN NULL;
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Exr_LeafLines (Company integer, Series varchar, Serial bigint, Issued boolean)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Exr_LeafLines');
    DELETE FROM pg_temp.Tmp_Exr_LeafLines;
    IF TG_OP <> 'DELETE' THEN
        INSERT INTO pg_temp.Tmp_Exr_LeafLines
        SELECT n.Company, n.Series, n.Serial, h.IndexDocument IS NOT DISTINCT FROM v_issue
          FROM tarvanel_leaf_new n
          LEFT JOIN LATERAL (SELECT * FROM Tbl_Exr_HeadDocument h WHERE h.RecNo = n.RefRecNo OFFSET 0) h
              ON h.Company = n.Company
         WHERE n.Serial IS NOT NULL;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        INSERT INTO pg_temp.Tmp_Exr_LeafLines SELECT o.Company, o.Series, o.Serial, false
          FROM tarvanel_leaf_old o WHERE o.Serial IS NOT NULL;
    END IF;
    FOR v_leaf IN EXECUTE format(
        'SELECT l.Company, l.DRecNo, b.Series, l.Serial, bool_or(t.Issued) AS Issued
           FROM pg_temp.Tmp_Exr_LeafLines t
           JOIN %I b ON b.Company = t.Company AND b.Series = coalesce(t.Series, '''')
                    AND t.Serial BETWEEN b.StartSerial AND b.EndSerial
           JOIN %I l ON l.Company = b.Company AND l.RefRecNo = b.RecNo AND l.Serial = t.Serial
          GROUP BY l.Company, l.DRecNo, b.Series, l.Serial
          ORDER BY l.Company, l.DRecNo', v_books, v_leaves)
    LOOP
        EXECUTE format('SELECT l.Invalidate FROM %I l WHERE l.Company = $1 AND l.DRecNo = $2 FOR UPDATE', v_leaves)
            INTO v_void USING v_leaf.Company, v_leaf.DRecNo;
        SELECT count(*) INTO v_lines
          FROM Tbl_Exr_DetailDocument d
          JOIN LATERAL (SELECT * FROM Tbl_Exr_HeadDocument h WHERE h.RecNo = d.RefRecNo OFFSET 0) h
              ON h.Company = d.Company AND h.IndexDocument = v_issue
         WHERE d.Company = v_leaf.Company AND d.Series = v_leaf.Series AND d.Serial = v_leaf.Serial;
        IF v_lines > 1 THEN
            RAISE EXCEPTION '%', v_word || ' با شماره سریال " ' || v_leaf.Serial || ' " قبلا صادر شده است.'
                USING ERRCODE = 'unique_violation';
        END IF;
        -- A returned instrument's leaf may be voided; its issue stays as it was.
        IF v_leaf.Issued AND v_void = 1
           AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                             JOIN LATERAL (SELECT * FROM Tbl_Exr_HeadDocument h WHERE h.RecNo = d.RefRecNo OFFSET 0) h
                                 ON h.Company = d.Company
                            WHERE d.Company = v_leaf.Company AND d.Series = v_leaf.Series
                              AND d.Serial = v_leaf.Serial AND h.IndexDocument = v_return) THEN
            RAISE EXCEPTION '%', v_word || ' با شماره سریال " ' || v_leaf.Serial || ' " ابطال شده است!'
                USING ERRCODE = 'check_violation';
        END IF;
        EXECUTE format('UPDATE %I l SET Paid = $3 WHERE l.Company = $1 AND l.DRecNo = $2 AND l.Paid <> $3', v_leaves)
            USING v_leaf.Company, v_leaf.DRecNo, CASE WHEN v_lines > 0 THEN 1 ELSE 0 END::smallint;
    END LOOP;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Exr_DetailDocument_LeafInsert AFTER INSERT ON Tbl_Exr_DetailDocument
    REFERENCING NEW TABLE AS tarvanel_leaf_new
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Exr_DetailDocument_Leaf('tbl_exr_definecheque', 'tbl_exr_detailcheque', '203', 'چک', '206');
CREATE OR REPLACE TRIGGER Trg_Exr_DetailDocument_LeafUpdate AFTER UPDATE ON Tbl_Exr_DetailDocument
    REFERENCING NEW TABLE AS tarvanel_leaf_new OLD TABLE AS tarvanel_leaf_old
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Exr_DetailDocument_Leaf('tbl_exr_definecheque', 'tbl_exr_detailcheque', '203', 'چک', '206');
CREATE OR REPLACE TRIGGER Trg_Exr_DetailDocument_LeafDelete AFTER DELETE ON Tbl_Exr_DetailDocument
    REFERENCING OLD TABLE AS tarvanel_leaf_old
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Exr_DetailDocument_Leaf('tbl_exr_definecheque', 'tbl_exr_detailcheque', '203', 'چک', '206');
CREATE OR REPLACE TRIGGER Trg_Exr_DetailDocument_DraftInsert AFTER INSERT ON Tbl_Exr_DetailDocument
    REFERENCING NEW TABLE AS tarvanel_leaf_new
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Exr_DetailDocument_Leaf('tbl_exr_definedraft', 'tbl_exr_detaildraft', '233', 'سفته', '236');
CREATE OR REPLACE TRIGGER Trg_Exr_DetailDocument_DraftUpdate AFTER UPDATE ON Tbl_Exr_DetailDocument
    REFERENCING NEW TABLE AS tarvanel_leaf_new OLD TABLE AS tarvanel_leaf_old
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Exr_DetailDocument_Leaf('tbl_exr_definedraft', 'tbl_exr_detaildraft', '233', 'سفته', '236');
CREATE OR REPLACE TRIGGER Trg_Exr_DetailDocument_DraftDelete AFTER DELETE ON Tbl_Exr_DetailDocument
    REFERENCING OLD TABLE AS tarvanel_leaf_old
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Exr_DetailDocument_Leaf('tbl_exr_definedraft', 'tbl_exr_detaildraft', '233', 'سفته', '236');

COMMENT ON FUNCTION dbo.Trg_Exr_DetailDocument_Leaf IS
    'Keeps each cheque or note leaf issued once and its Paid mark true to the issue lines. Trigger function of the Trg_Exr_DetailDocument_Leaf and _Draft triggers.';
COMMENT ON TRIGGER Trg_Exr_DetailDocument_LeafInsert ON Tbl_Exr_DetailDocument IS
    'Marks the leaves issue lines take, refusing one issued twice or voided.';
COMMENT ON TRIGGER Trg_Exr_DetailDocument_LeafUpdate ON Tbl_Exr_DetailDocument IS
    'Keeps the leaves'' Paid marks when issue lines change.';
COMMENT ON TRIGGER Trg_Exr_DetailDocument_LeafDelete ON Tbl_Exr_DetailDocument IS
    'Frees the leaves of deleted issue lines.';
COMMENT ON TRIGGER Trg_Exr_DetailDocument_DraftInsert ON Tbl_Exr_DetailDocument IS
    'Marks the note leaves issue lines take, refusing one issued twice or voided.';
COMMENT ON TRIGGER Trg_Exr_DetailDocument_DraftUpdate ON Tbl_Exr_DetailDocument IS
    'Keeps the note leaves'' Paid marks when issue lines change.';
COMMENT ON TRIGGER Trg_Exr_DetailDocument_DraftDelete ON Tbl_Exr_DetailDocument IS
    'Frees the note leaves of deleted issue lines.';
