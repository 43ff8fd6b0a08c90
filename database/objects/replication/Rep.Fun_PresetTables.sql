-- The dictionary rows a preset title of the publication table list stands for, as the whole list is built
-- (p_editing false: on showing the list and on install) or as a title is ticked while editing (true).
-- Rows 1 to 5 belong to every list; some rows are left out whatever the titles say.
CREATE OR REPLACE FUNCTION Rep.Fun_PresetTables(p_titles integer[], p_editing boolean DEFAULT false)
RETURNS TABLE (RefTable integer) LANGUAGE sql IMMUTABLE AS $$
    WITH sets (Title, Rows) AS (VALUES
        (1000, ARRAY(SELECT generate_series(1002, 1010)) || ARRAY(SELECT generate_series(1012, 1019)) || ARRAY[1024, 1025, 1026]),
        (1001, ARRAY(SELECT generate_series(1002, 1019)) || ARRAY[1021, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030]),
        (1002, ARRAY(SELECT generate_series(1002, 1019)) || ARRAY(SELECT generate_series(1021, 1030))),
        (3000, ARRAY[3002, 3003, 3006, 3011, 3012, 3015, 3018, 3020, 3023, 3025, 3026, 3028, 3029, 3036, 3037, 3038,
                     3039, 1009, 3027, 3030, 3031, 3042, 1008, 1016, 3043, 3046, 3049, 3055, 3058, 3056, 3057, 3059]),
        (3001, ARRAY(SELECT generate_series(3000, 3051)) || ARRAY[1008, 1009, 1016, 3055, 3058, 3056, 3057, 3052, 3053, 3054, 4049, 4050]),
        (3002, ARRAY[3000, 3002, 3003, 3008, 3018, 3020, 3025, 3026, 1009, 3027, 3030, 3031, 3038, 3039, 3042, 1008, 1016,
                     3043, 3046, 3055, 3058, 3056, 3057, 3059]),
        (4000, ARRAY(SELECT g FROM generate_series(4000, 4031) g WHERE g NOT IN (4000, 4002, 4005, 4016))
               || ARRAY[1008, 1009, 1012, 1015, 1016, 1017]
               || ARRAY(SELECT generate_series(4036, CASE WHEN p_editing THEN 4045 ELSE 4048 END))
               || CASE WHEN p_editing THEN ARRAY[]::integer[] ELSE ARRAY[4051] END),
        (4001, ARRAY(SELECT generate_series(4000, CASE WHEN p_editing THEN 4045 ELSE 4048 END))
               || ARRAY[1008, 1009, 1012, 1013, 1014, 1015, 1016, 1017, 1018]))
    SELECT DISTINCT r
      FROM (SELECT unnest(s.Rows) AS r FROM sets s WHERE s.Title = ANY (p_titles)
            UNION ALL SELECT generate_series(1, 5)) u
     WHERE r NOT IN (4007, 4008, 4010, 4012, 4015, 4028, 3016, 3017, 3044, 3045, 3040, 3047, 3019, 3021)
     ORDER BY r
$$;
COMMENT ON FUNCTION Rep.Fun_PresetTables IS
    'The dictionary rows of the publication table list''s preset titles. Called by the table list and the census test.';
