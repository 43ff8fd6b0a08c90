-- Writes received voucher lines into the staging area as received vouchers of the company and fiscal year,
-- in the caller's transaction. p_lines: a jsonb array of objects with Voucher (consecutive lines with one
-- key form one voucher; a key that returns after another starts a new one), DocumentDate, RNArm,
-- CodeMoein, CodeFormal, CodeCostCenter, CodeProject, Des, the Debtor and Creditor amounts as decimal
-- texts, and optionally StateFormal, CodeValuta, CurEqualRate, VDebtor, VCreditor, the three group keys,
-- DateDetection and NoDetection; a voucher's first line may give its DocumentNo and DocumentDes. Every
-- line's dates and amounts are checked first and, unless p_checkchart is false (codes the chart lacks yet,
-- checked again when the voucher is issued), its codes against the chart (dbo.Fun_Acc_CheckMFCP); the
-- first fault raises, so a delivery is staged whole or not at all. p_species is the species every received
-- voucher takes: none, or 200 for the corrections of the financial statements' classification, which are
-- listed and issued apart. p_ledger is the ledger the vouchers are issued in (0 accounting, 1 group).
-- Returns the number of received vouchers.
DROP FUNCTION IF EXISTS dbo.Fun_Acc_StageVouchers(integer, varchar, jsonb);
DROP FUNCTION IF EXISTS dbo.Fun_Acc_StageVouchers(integer, varchar, jsonb, boolean);
DROP FUNCTION IF EXISTS dbo.Fun_Acc_StageVouchers(integer, varchar, jsonb, boolean, integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_StageVouchers(p_company integer, p_fiscalyear varchar, p_lines jsonb,
                                                     p_checkchart boolean DEFAULT true,
                                                     p_species integer DEFAULT NULL, p_ledger integer DEFAULT 0)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_fault record;
    v_voucher record;
    v_recno integer;
    v_count integer := 0;
BEGIN
    IF nullif(p_species, 0) IS DISTINCT FROM NULL AND p_species <> 200 THEN
        RAISE EXCEPTION 'نوع سند نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF coalesce(p_ledger, -1) NOT IN (0, 1) THEN
        RAISE EXCEPTION 'دفتر نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF jsonb_typeof(p_lines) IS DISTINCT FROM 'array' OR jsonb_array_length(p_lines) = 0 THEN
        RAISE EXCEPTION 'اطلاعاتی برای انتقال وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT e.n INTO v_fault FROM jsonb_array_elements(p_lines) WITH ORDINALITY AS e(v, n)
     WHERE NOT coalesce(dbo.Fun_Main_ValidSolarDate(e.v->>'DocumentDate'), false)
        OR (nullif(e.v->>'DateDetection', '') IS NOT NULL AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(e.v->>'DateDetection'), false))
        OR coalesce(e.v->>'DocumentNo', '0') !~ '^\s*[0-9]{1,9}\s*$'
        OR EXISTS (SELECT 1 FROM unnest(ARRAY['Debtor', 'Creditor', 'CurEqualRate', 'VDebtor', 'VCreditor']) a(k)
                    WHERE coalesce(e.v->>a.k, '0') !~ '^\s*[0-9]{1,15}(\.[0-9]{1,8})?\s*$')
        OR EXISTS (SELECT 1 FROM unnest(ARRAY['StateFormal', 'RNGroupFormal', 'RNGroupCostFormal',
                                              'RNGroupProjectFormal']) a(k)
                    WHERE coalesce(e.v->>a.k, '0') !~ '^-?[0-9]{1,9}$')
     ORDER BY e.n LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'سطر % : تاریخ یا مبلغ نامعتبر است', v_fault.n USING ERRCODE = 'check_violation';
    END IF;
    IF p_checkchart THEN
        SELECT c."Ordinal", c."Status" INTO v_fault FROM dbo.Fun_Acc_CheckMFCP(p_company, p_lines) c
         WHERE c."Status" <> 0 ORDER BY c."Ordinal" LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION 'سطر % : کد حساب نامعتبر است (وضعیت %)', v_fault."Ordinal", v_fault."Status"
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    FOR v_voucher IN
        WITH x AS (
            SELECT e.n, e.v, e.v->>'Voucher' AS k, lag(e.v->>'Voucher') OVER (ORDER BY e.n) AS prior
              FROM jsonb_array_elements(p_lines) WITH ORDINALITY AS e(v, n)
        ), g AS (
            SELECT x.*, sum(CASE WHEN x.n = 1 OR x.k IS DISTINCT FROM x.prior THEN 1 ELSE 0 END)
                            OVER (ORDER BY x.n) AS grp
              FROM x
        )
        SELECT g.grp, jsonb_agg(g.v ORDER BY g.n) AS lines, (array_agg(g.v ORDER BY g.n))[1] AS first
          FROM g GROUP BY g.grp ORDER BY g.grp
    LOOP
        INSERT INTO Tbl_Acc_Temp_HeadDocumentAccounting (Company, FiscalYear, DocumentDate, RNArm, DocumentNo,
                                                         DocumentDes, CodeDocumentSpecies, Ledger)
        VALUES (p_company, p_fiscalyear, v_voucher.first->>'DocumentDate',
                coalesce((v_voucher.first->>'RNArm')::integer, 0), trim(v_voucher.first->>'DocumentNo')::integer,
                nullif(v_voucher.first->>'DocumentDes', ''), nullif(p_species, 0), p_ledger)
        RETURNING RecNo INTO v_recno;
        INSERT INTO Tbl_Acc_Temp_DetailDocumentAccounting
            (Company, RefRecNo, Row, CodeMoein, CodeFormal, CodeCostCenter, CodeProject, Des, Debtor, Creditor,
             StateFormal, CodeValuta, CurEqualRate, VDebtor, VCreditor, RNGroupFormal, RNGroupCostFormal,
             RNGroupProjectFormal, DateDetection, NoDetection)
        SELECT p_company, v_recno, l.n, nullif(l.v->>'CodeMoein', ''), nullif(l.v->>'CodeFormal', ''),
               nullif(l.v->>'CodeCostCenter', ''), nullif(l.v->>'CodeProject', ''), l.v->>'Des',
               coalesce(trim(l.v->>'Debtor')::numeric, 0), coalesce(trim(l.v->>'Creditor')::numeric, 0),
               nullif((l.v->>'StateFormal')::integer, 0), nullif(l.v->>'CodeValuta', ''),
               trim(l.v->>'CurEqualRate')::numeric, trim(l.v->>'VDebtor')::numeric,
               trim(l.v->>'VCreditor')::numeric, nullif((l.v->>'RNGroupFormal')::integer, 0),
               nullif((l.v->>'RNGroupCostFormal')::integer, 0), nullif((l.v->>'RNGroupProjectFormal')::integer, 0),
               nullif(l.v->>'DateDetection', ''), left(nullif(l.v->>'NoDetection', ''), 35)
          FROM jsonb_array_elements(v_voucher.lines) WITH ORDINALITY AS l(v, n);
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_StageVouchers(integer, varchar, jsonb, boolean, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Acc_StageVouchers IS
    'Stages checked received voucher lines as received vouchers, whole or not at all. Called by the auxiliary-system and workbook imports.';
