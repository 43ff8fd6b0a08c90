-- Writes received voucher lines into the staging area as received vouchers of the company and fiscal year,
-- in the caller's transaction. p_lines: a jsonb array of objects with Voucher (consecutive lines with one
-- key form one voucher; a key that returns after another starts a new one), DocumentDate, RNArm,
-- CodeMoein, CodeFormal, CodeCostCenter, CodeProject, Des, and the Debtor and Creditor amounts as decimal texts. Every line is checked
-- against the chart (dbo.Fun_Acc_CheckMFCP) and its amounts and date first; the first fault raises, so a
-- delivery is staged whole or not at all. Returns the number of received vouchers written.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_StageVouchers(p_company integer, p_fiscalyear varchar, p_lines jsonb)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_fault record;
    v_voucher record;
    v_recno integer;
    v_count integer := 0;
BEGIN
    IF jsonb_typeof(p_lines) IS DISTINCT FROM 'array' OR jsonb_array_length(p_lines) = 0 THEN
        RAISE EXCEPTION 'اطلاعاتی برای انتقال وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT c."Ordinal", c."Status" INTO v_fault FROM dbo.Fun_Acc_CheckMFCP(p_company, p_lines) c
     WHERE c."Status" <> 0 ORDER BY c."Ordinal" LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'سطر % : کد حساب نامعتبر است (وضعیت %)', v_fault."Ordinal", v_fault."Status"
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT e.n INTO v_fault FROM jsonb_array_elements(p_lines) WITH ORDINALITY AS e(v, n)
     WHERE NOT dbo.Fun_Main_ValidSolarDate(e.v->>'DocumentDate')
        OR coalesce(e.v->>'Debtor', '0') !~ '^\s*[0-9]+(\.[0-9]+)?\s*$'
        OR coalesce(e.v->>'Creditor', '0') !~ '^\s*[0-9]+(\.[0-9]+)?\s*$'
     ORDER BY e.n LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'سطر % : تاریخ یا مبلغ نامعتبر است', v_fault.n USING ERRCODE = 'check_violation';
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
        INSERT INTO Tbl_Acc_Temp_HeadDocumentAccounting (Company, FiscalYear, DocumentDate, RNArm)
        VALUES (p_company, p_fiscalyear, v_voucher.first->>'DocumentDate',
                coalesce((v_voucher.first->>'RNArm')::integer, 0))
        RETURNING RecNo INTO v_recno;
        INSERT INTO Tbl_Acc_Temp_DetailDocumentAccounting
            (Company, RefRecNo, Row, CodeMoein, CodeFormal, CodeCostCenter, CodeProject, Des, Debtor, Creditor)
        SELECT p_company, v_recno, l.n, nullif(l.v->>'CodeMoein', ''), nullif(l.v->>'CodeFormal', ''),
               nullif(l.v->>'CodeCostCenter', ''), nullif(l.v->>'CodeProject', ''), l.v->>'Des',
               coalesce(trim(l.v->>'Debtor')::numeric, 0), coalesce(trim(l.v->>'Creditor')::numeric, 0)
          FROM jsonb_array_elements(v_voucher.lines) WITH ORDINALITY AS l(v, n);
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_StageVouchers(integer, varchar, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Acc_StageVouchers IS
    'Stages checked received voucher lines as received vouchers, whole or not at all. Called by the auxiliary-system imports.';
