-- Article description templates kept as SQL expressions (the text columns of an older treasury) become token
-- lists: an expression of quoted texts and the article fields, joined by "+", converts; any other is never
-- run, and the patch stops with the list of those to correct first.

-- The token list of such an expression (empty for an empty one), or null when it is anything else.
CREATE OR REPLACE FUNCTION Exr.Fun_DesFromExpression(p_expression text)
RETURNS jsonb LANGUAGE plpgsql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_fields constant text[] := ARRAY['DocumentNo', 'DocumentDate', 'Num', 'RateValuta', 'Amount', 'Des', 'NameFormal',
                                      'NameCash', 'Serial', 'Date', 'CodeValuta', 'WageNum', 'CodeAccount',
                                      'NameAccount', 'CodeFormal', 'InferiorNo', 'Series', 'NameOperation', 'NameBank'];
    v_rest text := btrim(coalesce(p_expression, ''));
    v_tokens jsonb := '[]';
    v_match text[];
    v_field text;
    v_joined boolean := false;
BEGIN
    WHILE v_rest <> '' LOOP
        v_joined := false;
        -- A quoted text, N'...' with doubled quotes inside.
        v_match := regexp_match(v_rest, '^(N?''((?:[^'']|'''')*)''\s*(\+)?\s*)', 'i');
        IF v_match IS NOT NULL THEN
            IF btrim(replace(v_match[2], '''''', '''')) <> '' THEN
                v_tokens := v_tokens || jsonb_build_array(jsonb_build_object('text',
                                                                             btrim(replace(v_match[2], '''''', ''''))));
            END IF;
        ELSE
            -- A field, bare, bracketed, qualified, or cast or converted to text.
            v_match := regexp_match(v_rest,
                '^((?:cast\s*\(\s*)(?:\w+\.)?\[?([A-Za-z_][A-Za-z0-9_]*)\]?\s+as\s+n?varchar\s*(?:\(\s*(?:\d+|max)\s*\))?\s*\)\s*(\+)?\s*)',
                'i');
            IF v_match IS NULL THEN
                v_match := regexp_match(v_rest,
                    '^(convert\s*\(\s*n?varchar\s*(?:\(\s*(?:\d+|max)\s*\))?\s*,\s*(?:\w+\.)?\[?([A-Za-z_][A-Za-z0-9_]*)\]?\s*\)\s*(\+)?\s*)',
                    'i');
            END IF;
            IF v_match IS NULL THEN
                v_match := regexp_match(v_rest, '^((?:\w+\.)?\[?([A-Za-z_][A-Za-z0-9_]*)\]?\s*(\+)?\s*)', 'i');
            END IF;
            IF v_match IS NULL THEN
                RETURN NULL;
            END IF;
            SELECT f INTO v_field FROM unnest(v_fields) f WHERE lower(f) = lower(v_match[2]);
            IF v_field IS NULL THEN
                RETURN NULL;
            END IF;
            v_tokens := v_tokens || jsonb_build_array(jsonb_build_object('field', v_field));
        END IF;
        v_joined := v_match[3] IS NOT NULL;
        v_rest := substr(v_rest, length(v_match[1]) + 1);
        -- Items are joined by "+" and nothing else.
        IF v_rest <> '' AND NOT v_joined THEN
            RETURN NULL;
        END IF;
    END LOOP;
    IF v_joined THEN
        RETURN NULL;
    END IF;
    RETURN v_tokens;
END $$;

COMMENT ON FUNCTION Exr.Fun_DesFromExpression IS
    'The token list of an article description kept as an SQL expression of texts and fields, else null. Called by the patch that converts the older treasury''s templates.';

DO $$
DECLARE
    v_report text;
BEGIN
    IF (SELECT c.data_type FROM information_schema.columns c
         WHERE c.table_schema = 'exr' AND c.table_name = 'tbl_desaccounting' AND c.column_name = 'endebtor') = 'jsonb' THEN
        RETURN;
    END IF;
    SELECT string_agg(format('شرکت %s، شرح %s، %s: %s', d.Company, d.IndexItems, s.Side, s.Expression), E'\n'
                      ORDER BY d.Company, d.IndexItems, s.Side)
      INTO v_report
      FROM Exr.Tbl_DesAccounting d
     CROSS JOIN LATERAL (VALUES ('بدهکار', d.ENDebtor::text), ('بستانکار', d.ENCreditor::text)) s(Side, Expression)
     WHERE Exr.Fun_DesFromExpression(s.Expression) IS NULL;
    IF v_report IS NOT NULL THEN
        RAISE EXCEPTION '%', 'شرح های آرتیکل زیر عبارت SQL هستند و به متن و فیلدها تبدیل نمی شوند؛ پیش از ارتقا آن ها را اصلاح کنید:'
            || E'\n' || v_report USING ERRCODE = 'check_violation';
    END IF;
    ALTER TABLE Exr.Tbl_DesAccounting
        ALTER COLUMN ENDebtor DROP DEFAULT,
        ALTER COLUMN ENDebtor TYPE jsonb USING Exr.Fun_DesFromExpression(ENDebtor::text),
        ALTER COLUMN ENDebtor SET DEFAULT '[]',
        ALTER COLUMN ENDebtor SET NOT NULL,
        ALTER COLUMN ENCreditor DROP DEFAULT,
        ALTER COLUMN ENCreditor TYPE jsonb USING Exr.Fun_DesFromExpression(ENCreditor::text),
        ALTER COLUMN ENCreditor SET DEFAULT '[]',
        ALTER COLUMN ENCreditor SET NOT NULL,
        ADD CHECK (Main.Fun_DesTemplateValid(ENDebtor)),
        ADD CHECK (Main.Fun_DesTemplateValid(ENCreditor));
END $$;
