-- The code rules a Kol and a Moein share: as many digits as the company's length for the level, beginning
-- with the code of the account above it. p_level and p_parent name the two levels in the messages.
CREATE OR REPLACE FUNCTION Acc.Fun_Acc_CheckChartCode(p_code text, p_length integer, p_parent_code text,
                                                      p_parent_length integer, p_level text, p_parent text)
RETURNS void LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF coalesce(p_length, 0) > 0 AND length(p_code) <> p_length THEN
        RAISE EXCEPTION 'فرمت استاندارد کد % % رقمي مي باشد.', p_level, p_length USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_parent_length, 0) > 0 THEN
        IF p_parent_code IS NULL THEN
            RAISE EXCEPTION 'کد % معتبر نیست.', p_parent USING ERRCODE = 'foreign_key_violation';
        END IF;
        IF left(p_code, p_parent_length) <> p_parent_code THEN
            RAISE EXCEPTION 'کد % باید "%" باشد.', p_parent, p_parent_code USING ERRCODE = 'check_violation';
        END IF;
    END IF;
END $$;

COMMENT ON FUNCTION Acc.Fun_Acc_CheckChartCode IS
    'Refuses a Kol or Moein code of the wrong length or without its parent''s code in front. Called by the chart''s code triggers.';
