{
  "names": ["Water/TrailWriterOpaque"],
  "tags": {"RenderType": "Opaque", "WaterWrite": "Opaque"},
  "passes": [{"source": "water_trail_writer.glsl", "cull": "Off"}]
}
