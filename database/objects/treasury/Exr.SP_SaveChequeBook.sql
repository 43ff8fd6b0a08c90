-- Saves a cheque book of one of the company's bank accounts and leaves one leaf per serial of its range, in
-- the caller's transaction. p_recno 0 makes a new book (right 232), else changes that one (right 233). The
-- bank account must be the user's, open on the date the book was received; 1 to 255 leaves; within the company
-- no two books of one series share a serial, checked under a lock per series so two users cannot both save
-- overlapping books. Once a leaf is issued only the layout may change. The layout is a name inside the
-- template store: any folder part of p_pathfile is dropped. p_version: the version of the book
-- ('exr.chequebook') its window read; a stored book changed since is refused (SQLSTATE TV001).
-- Result: the book's RecNo.
DROP FUNCTION IF EXISTS Exr.SP_SaveChequeBook(integer, integer, integer, varchar, bigint, integer, varchar, varchar);
DROP FUNCTION IF EXISTS Exr.SP_SaveChequeBook(integer, integer, integer, varchar, bigint, integer, varchar, varchar,
                                              bigint);
CREATE FUNCTION Exr.SP_SaveChequeBook(p_company integer, p_recno integer, p_account integer, p_series varchar,
                                      p_startserial bigint, p_pagenum integer, p_datecash varchar,
                                      p_pathfile varchar, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_old Tbl_Exr_DefineCheque%ROWTYPE;
    v_series varchar := coalesce(btrim(p_series), '');
    v_end bigint;
    v_open varchar;
    v_issued boolean := false;
    v_path varchar := regexp_replace(coalesce(btrim(p_pathfile), ''), '^.*[/\\]', '');
BEGIN
    v_user := Exr.Fun_ActingUser(p_company, CASE WHEN coalesce(p_recno, 0) <= 0 THEN 232 ELSE 233 END);
    IF coalesce(p_recno, 0) > 0 THEN
        SELECT * INTO v_old FROM Tbl_Exr_DefineCheque b WHERE b.Company = p_company AND b.RecNo = p_recno FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'دسته چک مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('exr.chequebook', p_company, ARRAY[p_recno::text], p_version);
        v_issued := EXISTS (SELECT 1 FROM Tbl_Exr_DetailCheque l
                             WHERE l.Company = p_company AND l.RefRecNo = p_recno AND l.Paid = 1);
    END IF;
    IF v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, coalesce(p_account, v_old.RNAccountBank)) THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_issued THEN
        -- A book with issued leaves keeps everything but its layout.
        IF (p_account, v_series, p_startserial, p_pagenum, p_datecash)
           IS DISTINCT FROM (v_old.RNAccountBank, v_old.Series, v_old.StartSerial, v_old.PageNum, v_old.DateCash) THEN
            RAISE EXCEPTION 'از دسته چک انتخابی چک صادر شده است' USING ERRCODE = 'check_violation';
        END IF;
        UPDATE Tbl_Exr_DefineCheque b SET PathFile = v_path WHERE b.Company = p_company AND b.RecNo = p_recno;
        RETURN p_recno;
    END IF;

    SELECT a.DateOpen INTO v_open FROM Tbl_Acc_DefineAccountBank a
     WHERE a.Company = p_company AND a.RecNo = p_account AND a.Active = 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'حساب بانکی را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_datecash), false) THEN
        RAISE EXCEPTION 'تاریخ دریافت را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF btrim(coalesce(v_open, ''), ' /') <> '' AND v_open COLLATE "C" > p_datecash COLLATE "C" THEN
        RAISE EXCEPTION 'تاریخ دریافت دسته چک زودتر از تاریخ افتتاح حساب است.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_startserial, 0) <= 0 THEN
        RAISE EXCEPTION 'سریال شروع را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    IF p_pagenum IS NULL OR p_pagenum NOT BETWEEN 1 AND 255 THEN
        RAISE EXCEPTION 'تعداد برگها باید بین 1 تا 255 باشد.' USING ERRCODE = 'check_violation';
    END IF;
    v_end := p_startserial + p_pagenum - 1;

    PERFORM pg_advisory_xact_lock(hashtext('exr.chequebook:' || p_company), hashtext(v_series));
    IF EXISTS (SELECT 1 FROM Tbl_Exr_DefineCheque b
                WHERE b.Company = p_company AND b.Series = v_series AND b.RecNo <> coalesce(p_recno, 0)
                  AND (p_startserial BETWEEN b.StartSerial AND b.EndSerial OR v_end BETWEEN b.StartSerial AND b.EndSerial)) THEN
        RAISE EXCEPTION 'سریال دسته چک تکراری است' USING ERRCODE = 'unique_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Exr_DefineCheque b
                WHERE b.Company = p_company AND b.Series = v_series AND b.RecNo <> coalesce(p_recno, 0)
                  AND b.StartSerial <= v_end AND b.EndSerial >= p_startserial) THEN
        RAISE EXCEPTION 'سریال دسته چکها با هم تداخل دارند.' USING ERRCODE = 'unique_violation';
    END IF;
    -- Leaves a voiding touched are of the book as it was: a changed range starts its leaves afresh.
    IF coalesce(p_recno, 0) <= 0 THEN
        p_recno := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Exr_DefineCheque');
        INSERT INTO Tbl_Exr_DefineCheque (Company, RecNo, RNAccountBank, Series, StartSerial, EndSerial, PageNum,
                                          DateCash, PathFile)
        VALUES (p_company, p_recno, p_account, v_series, p_startserial, v_end, p_pagenum, p_datecash, v_path);
    ELSE
        UPDATE Tbl_Exr_DefineCheque b
           SET RNAccountBank = p_account, Series = v_series, StartSerial = p_startserial, EndSerial = v_end,
               PageNum = p_pagenum, DateCash = p_datecash, PathFile = v_path
         WHERE b.Company = p_company AND b.RecNo = p_recno;
    END IF;
    PERFORM Exr.SP_SyncBookLeaves(p_company, p_recno, p_startserial, v_end, 'Tbl_Exr_DetailCheque');
    RETURN p_recno;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_SaveChequeBook(integer, integer, integer, varchar, bigint, integer, varchar, varchar, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_SaveChequeBook(integer, integer, integer, varchar, bigint, integer, varchar, varchar, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_SaveChequeBook IS
    'Saves a cheque book and its leaves in the caller''s transaction; the contract is in the file''s head. Called by TForm_Exr_DefineCheque.';
