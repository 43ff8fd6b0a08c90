-- The user working on a reconciliation, holding the right of a new one (346) or of a change (347): the
-- reconciliation the user's work area is for, or p_recno when given. The caller's work area is then
-- written by one of the user's sessions at a time.
CREATE OR REPLACE FUNCTION Exr.Fun_VarianceWorker(p_company integer, p_recno integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company);
    v_recno integer := p_recno;
BEGIN
    IF v_recno IS NULL THEN
        SELECT w.RecNo INTO v_recno FROM Exr.Tbl_VarianceWork w WHERE w.Company = p_company AND w.UserID = v_user;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'ابتدا لیست اقلام بانک و دفتر را تهیه کنید' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    PERFORM Exr.Fun_ActingUser(p_company, CASE WHEN coalesce(v_recno, 0) > 0 THEN 347 ELSE 346 END);
    PERFORM pg_advisory_xact_lock(hashtext('Exr.Tbl_VarianceWork'), p_company * 100000 + v_user);
    RETURN v_user;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_VarianceWorker(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_VarianceWorker IS
    'The session user working on a reconciliation with its right. Called by the Exr.SP_BankVariance* functions.';
