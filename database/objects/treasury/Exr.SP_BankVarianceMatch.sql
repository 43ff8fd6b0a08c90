-- Pairs chosen items of the user's work area by hand under one new pairing number: p_kind 1 bank lines with
-- book items, 2 bank lines with each other, 3 book items with each other (p_bank, p_book: their AutoNumber).
-- The group must balance exactly: the bank's withdrawals less deposits equal the books' payments less
-- receipts (bank with bank, book with book: their two sides equal). Returns the pairing number, 0 when
-- nothing was chosen.
CREATE OR REPLACE FUNCTION Exr.SP_BankVarianceMatch(p_company integer, p_kind integer, p_bank integer[],
                                                    p_book integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_VarianceWorker(p_company);
    v_bank integer[] := CASE WHEN p_kind IN (1, 2) THEN coalesce(p_bank, '{}') ELSE '{}' END;
    v_book integer[] := CASE WHEN p_kind IN (1, 3) THEN coalesce(p_book, '{}') ELSE '{}' END;
    v_found integer;
    bd numeric; bc numeric; kd numeric; kc numeric;
    v_relation integer;
BEGIN
    IF p_kind NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'نوع پاس نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_kind = 1 AND cardinality(v_bank) + cardinality(v_book) < 2 THEN
        RAISE EXCEPTION 'تعداد آیتمهای انتخابی کافی نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF cardinality(v_bank) + cardinality(v_book) = 0 THEN
        RETURN 0;
    END IF;
    SELECT count(*) INTO v_found FROM Exr.Tbl_VarianceWorkItem t
     WHERE t.Company = p_company AND t.UserID = v_user
       AND ((t.AdvertRow = 0 AND t.AutoNumber = ANY (v_bank)) OR (t.AdvertRow = 1 AND t.AutoNumber = ANY (v_book)));
    IF v_found <> (SELECT count(DISTINCT x) FROM unnest(v_bank) x) + (SELECT count(DISTINCT x) FROM unnest(v_book) x) THEN
        RAISE EXCEPTION 'رکورد انتخابی یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM Exr.Tbl_VarianceWorkItem t WHERE t.Company = p_company AND t.UserID = v_user
                  AND t.AdvertRow = 0 AND t.AutoNumber = ANY (v_bank) AND t.Relation <> 0) THEN
        RAISE EXCEPTION 'رکورد انتخابی در صورت حساب بانک قبلا ارتباط داده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Exr.Tbl_VarianceWorkItem t WHERE t.Company = p_company AND t.UserID = v_user
                  AND t.AdvertRow = 1 AND t.AutoNumber = ANY (v_book) AND t.Relation <> 0) THEN
        RAISE EXCEPTION 'رکورد انتخابی در اقلام دفتر قبلا ارتباط داده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT coalesce(sum(t.RDebtor) FILTER (WHERE t.AdvertRow = 0), 0),
           coalesce(sum(t.RCreditor) FILTER (WHERE t.AdvertRow = 0), 0),
           coalesce(sum(t.RDebtor) FILTER (WHERE t.AdvertRow = 1), 0),
           coalesce(sum(t.RCreditor) FILTER (WHERE t.AdvertRow = 1), 0)
      INTO bd, bc, kd, kc
      FROM Exr.Tbl_VarianceWorkItem t
     WHERE t.Company = p_company AND t.UserID = v_user
       AND ((t.AdvertRow = 0 AND t.AutoNumber = ANY (v_bank)) OR (t.AdvertRow = 1 AND t.AutoNumber = ANY (v_book)));
    IF (p_kind = 1 AND bd - bc <> kc - kd) OR (p_kind = 2 AND bd <> bc) OR (p_kind = 3 AND kd <> kc) THEN
        RAISE EXCEPTION 'مبالغ بدهکار و بستانکار تراز نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    SELECT coalesce(max(t.Relation), 0) + 1 INTO v_relation FROM Exr.Tbl_VarianceWorkItem t
     WHERE t.Company = p_company AND t.UserID = v_user;
    UPDATE Exr.Tbl_VarianceWorkItem t SET Relation = v_relation
     WHERE t.Company = p_company AND t.UserID = v_user
       AND ((t.AdvertRow = 0 AND t.AutoNumber = ANY (v_bank)) OR (t.AdvertRow = 1 AND t.AutoNumber = ANY (v_book)));
    RETURN v_relation;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_BankVarianceMatch(integer, integer, integer[], integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_BankVarianceMatch(integer, integer, integer[], integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_BankVarianceMatch IS
    'Pairs chosen reconciliation items by hand when they balance. Called by TForm_Exr_BankVariance.';
